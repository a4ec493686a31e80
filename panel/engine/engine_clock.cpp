// A stopwatch on the engine's time: the wall's, less what the machine's other work held it up.
// SPDX-License-Identifier: MIT
#include "engine_clock.h"

#include <algorithm>

#include "process_costs.h"

void cEngineClock::Start(qint64 renderer) {
  wall.start();
  startRenderer = renderer;
  rendererWaited = MainThreadWaitNanoseconds(renderer);
  gameWaited = OwnMainThreadWaitNanoseconds();
}

namespace {

// A page's own workers can keep its renderer's thread waiting too: however long the
// engine is held up, a tenth of the wall's time is counted, so a page never stretches
// a second after a click, or the wait for an answer, past ten of the wall's.
constexpr qint64 kMostHeldUp = 10;

}  // namespace

// Whichever of the two waited longer held the engine up at least that long. A
// renderer started since Start waited only since then.
qint64 cEngineClock::Elapsed(qint64 renderer) const {
  const qint64 rendererSince =
      MainThreadWaitNanoseconds(renderer) - (renderer == startRenderer ? rendererWaited : 0);
  const qint64 gameSince = OwnMainThreadWaitNanoseconds() - gameWaited;
  const qint64 onTheWall = wall.elapsed();
  return std::max(onTheWall / kMostHeldUp,
                  onTheWall - std::max(rendererSince, gameSince) / 1'000'000);
}
