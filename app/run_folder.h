// The run's own folder, and the folders the run made under the home, taken away at its end.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

/// Makes the run's scratch folder under the runtime (or temp) folder, and
/// notes which of the engine's folders under the home are not there yet.
/// Empty when none could be made: Qt and the engine then make their own.
const std::string& MakeRunFolder();

/// The run's scratch folder; empty when there is none.
const std::string& RunFolder();

/// Takes the run's folder away, and the noted folders under the home that
/// are empty again. Safe in a forked child: it only calls the C library.
void TakeAwayRunFolders();
