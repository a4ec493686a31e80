// The web engine made light and quiet, by the variables and flags it reads as it starts.
// SPDX-License-Identifier: MIT
#pragma once

/// The panel shows one small page, so it is drawn in software inside the
/// window like any other control, with one renderer process; the engine's
/// own log keeps only its fatal errors, and its sandbox stays on for every
/// ordinary user (only a process that really runs as root, where the engine
/// will not start otherwise, has it switched off).
void SetEngineFlags();
