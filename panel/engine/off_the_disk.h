// Where the engine writes what it must, so that nothing of the page is left on the disk.
// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWebEngineProfile;

/// An off-the-record profile still gets folders from the engine (a worker's
/// IndexedDB makes one under the data home). They go to the run's own
/// `scratchFolder`, which the game takes away as it ends, when the game has one.
void KeepProfileOffTheDisk(QWebEngineProfile& profile, const QString& scratchFolder);
