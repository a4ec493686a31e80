// The set-up every program that shows the window runs before its application object.
// SPDX-License-Identifier: MIT
#pragma once

/// Every program that shows the game's window calls this first, before its
/// application object: the game, its tests and its benchmarks then all run
/// the engine as it ships. The game's half keeps the run off the disk (its
/// own folder, a keeper that takes it away, signals that end the game as if
/// closed) and tells the web panel where that folder is; the engine's half,
/// PrepareWebEngine() from the panel, keeps the engine's sandbox on for every
/// ordinary user and makes it light and quiet. Last, the process's one message
/// handler is installed. Whatever the user has set in the environment is left
/// as it is, but for a runtime folder the run cannot use and a session bus it
/// would start.
void PrepareProcess();
