// Whether the machine's other work is holding the engine up right now.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QtGlobal>

#include "process_costs.h"

/// Sees a wait for a processor while it lasts, which the machine tells of a
/// thread only once the wait is over: a thread of the game's process or of the
/// engine's that is ready to run, and has not run since the last look, is
/// being held up.
class cEngineHold {
 public:
  /// Looks at the engine's threads. False when it is sure nothing holds the
  /// engine up: every one of them ready to run, the caller's aside, has run
  /// since the last look, so none has waited longer than the time between
  /// looks. True otherwise, and always for a ready thread the last look did
  /// not see: then look again a moment later to be sure.
  bool Look();
  /// Drops the last look, so the next one does not count a wait from long ago.
  void Forget() { threads.clear(); }

 private:
  QHash<qint64, cThreadTimes> threads;  // as at the last look, by thread id
};
