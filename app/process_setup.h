// The set-up every program that shows the window runs before its application object.
// SPDX-License-Identifier: MIT
#pragma once

/// Every program that shows the game's window calls this first, before its
/// application object: the game, its tests and its benchmarks then all run
/// the engine as it ships. It keeps the run off the disk, keeps the engine's
/// sandbox on for every ordinary user (only a process that really runs as
/// root, where the engine will not start otherwise, has it switched off), and
/// makes the engine light: the panel shows one small page, so it is drawn in
/// software inside the window like any other control, with one renderer
/// process. Whatever the user has set in the environment is left as it is,
/// but for a runtime folder the run cannot use and a session bus it would start.
void PrepareProcess();
