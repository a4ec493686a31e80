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

/// True when XDG_RUNTIME_DIR names a folder of the user's own that only they
/// may enter, as a login session makes it.
bool RuntimeFolderUsable();

/// One that is missing, or belongs to another user (`su` and `sudo` keep the
/// first user's), Qt would complain of on stderr and make or mend: the run
/// forgets it, and goes on as outside a login session.
void ForgetUnusableRuntimeFolder();
