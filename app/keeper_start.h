// When the run's keeper starts: once the window's first frame is out.
// SPDX-License-Identifier: MIT
#pragma once

/// Before the application object: the keeper (StartKeeper, with `tidy`) is
/// started from the event loop once a window's first frame has gone out, or
/// a few seconds after the application object was built if none has, so
/// forking it costs the first frame nothing. Until then a crash takes
/// `folder` away itself, and a normal end does as it always does.
void StartKeeperAfterFirstFrame(void (*tidy)(), const char* folder);

/// Whether the keeper has been started (it may have failed to start, as before).
bool KeeperStarted();
