// The signals that end a run end the game as if it were closed.
// SPDX-License-Identifier: MIT
#pragma once

/// Before the application object: a signal that ends the run (the session's
/// end, Ctrl+C, a kill) is noted, once. A second such signal ends the game at
/// once, and the keeper tidies up.
void EndOnSignals();

/// Once the application object exists: a noted signal ends its event loop, so
/// the game ends as if closed and takes its folder away itself, before its
/// parent sees it gone.
void QuitOnSignals();
