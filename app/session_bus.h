// Which message buses the run talks to: only those the player's session already has.
// SPDX-License-Identifier: MIT
#pragma once

/// Must run before anything of Qt or the engine looks for a bus. When the
/// environment names no session bus, the run uses the login's own
/// ($XDG_RUNTIME_DIR/bus) where there is one, and none at all otherwise: the
/// libraries under Qt and the engine would start one with `dbus-launch`, which
/// outlives the game and leaves its files. A screen reader's accessibility bus
/// is still found through the X server, where the reader's session put its address.
void KeepToTheSessionsBuses();
