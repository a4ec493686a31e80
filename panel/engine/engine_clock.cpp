// A stopwatch on the engine's time: the wall's, less what the machine's other work held it up.
// SPDX-License-Identifier: MIT
#include "engine_clock.h"

#include <algorithm>

#include "process_costs.h"

namespace {

// What each thread of `processes` has waited for a processor so far, by thread id.
QHash<qint64, qint64> WaitsOf(const QList<qint64>& processes) {
  QHash<qint64, qint64> waits;
  for (const qint64 process : processes) {
    const QHash<qint64, cThreadTimes> threads = ThreadTimesOf(process);
    for (auto thread = threads.cbegin(); thread != threads.cend(); ++thread) {
      waits.insert(thread.key(), thread->waitedNanoseconds);
    }
  }
  return waits;
}

}  // namespace

void cEngineClock::Start(const QList<qint64>& processes) {
  wall.start();
  waitedAtStart = WaitsOf(processes);
}

// The engine's threads wait for one another: the one held up longest held the engine up
// at least that long. A thread (or a process) started since Start waited only since then.
qint64 cEngineClock::Elapsed(const QList<qint64>& processes) const {
  qint64 longest = 0;
  const QHash<qint64, qint64> now = WaitsOf(processes);
  for (auto thread = now.cbegin(); thread != now.cend(); ++thread) {
    longest = std::max(longest, thread.value() - waitedAtStart.value(thread.key(), 0));
  }
  // A page's own workers can keep its renderer's threads waiting too: a tenth of the
  // wall's time is counted all the same, so a page never stretches a second after a
  // click, or the wait for an answer, past ten of the wall's.
  const qint64 onTheWall = wall.elapsed();
  return std::max(onTheWall / kMostHeldUp, onTheWall - longest / 1'000'000);
}
