// A runtime folder lent by the run where the session has none.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

/// Outside a login session XDG_RUNTIME_DIR is unset, and Qt (looking for a
/// flatpak marker while it loads its platform plugin, and again each time a
/// link is opened on the desktop) would make $TMPDIR/runtime-$USER and leave
/// it, and the sound server's client ~/.config/pulse/*-runtime and
/// /tmp/pulse-*. The run lends them `runFolder`/runtime instead.
void LendRuntimeFolder(const std::string& runFolder);
