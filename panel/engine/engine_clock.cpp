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

// Whichever of the two waited longer held the engine up at least that long. A
// renderer started since Start waited only since then.
qint64 cEngineClock::Elapsed(qint64 renderer) const {
  const qint64 rendererSince =
      MainThreadWaitNanoseconds(renderer) - (renderer == startRenderer ? rendererWaited : 0);
  const qint64 gameSince = OwnMainThreadWaitNanoseconds() - gameWaited;
  return std::max<qint64>(0, wall.elapsed() - std::max(rendererSince, gameSince) / 1'000'000);
}
