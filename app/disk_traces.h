// Keeps a run of the game off the disk, where Qt and the libraries under it would leave files.
// SPDX-License-Identifier: MIT
#pragma once

/// Must run before the application object exists. The game keeps nothing
/// between runs, so no cache, compiled shader or runtime folder is left
/// under the home or temp folders either.
void PreventDiskTraces();

/// Gives back what PreventDiskTraces lent for the start, for a program that
/// ends before its application object is built.
void ReturnDiskTraces();
