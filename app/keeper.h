// The run's keeper: a process of its own that tidies up after the game, however it ends.
// SPDX-License-Identifier: MIT
#pragma once

/// Starts the keeper, which waits for the game to end (closed, killed,
/// crashed) and then calls `tidy`. It is nobody's child, holds none of the
/// game's files, and outlives the signals that end the game's session.
/// False when the machine gave it no process or pipe: nobody tidies after the game then.
bool StartKeeper(void (*tidy)());
