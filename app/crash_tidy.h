// Until the run's keeper is up, a crash takes the run's folder away itself.
// SPDX-License-Identifier: MIT
#pragma once

/// From now on, a crash (a bad access, an abort, a fatal arithmetic or
/// instruction fault) takes `folder` and everything in it away before the
/// game dies of it as it would have. Only the C library's signal-safe calls.
void TidyOnCrash(const char* folder);

/// Crashes are left to the keeper again: the handlers there were before come back.
void StopTidyingOnCrash();
