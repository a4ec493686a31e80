// A stopwatch on the engine's time: the wall's, less what the machine's other work held it up.
// SPDX-License-Identifier: MIT
#include "engine_clock.h"

#include <algorithm>

#include "process_costs.h"

void cEngineClock::Start(qint64 renderer) {
  wall.start();
  startRenderer = renderer;
  rendererWaited = ThreadWaitNanoseconds(renderer);
  gameWaited = OwnMainThreadWaitNanoseconds();
}

namespace {

// A page's own workers can keep its renderer's thread waiting too: however long the
// engine is held up, a tenth of the wall's time is counted, so a page never stretches
// a second after a click, or the wait for an answer, past ten of the wall's.
constexpr qint64 kMostHeldUp = 10;

}  // namespace

// The renderer's threads wait for one another: the one held up longest held the page up
// at least that long. A thread (or a renderer) started since Start waited only since then.
qint64 cEngineClock::RendererWaitedSince(qint64 renderer) const {
  qint64 longest = 0;
  const QHash<qint64, qint64> now = ThreadWaitNanoseconds(renderer);
  for (auto thread = now.cbegin(); thread != now.cend(); ++thread) {
    const qint64 before = renderer == startRenderer ? rendererWaited.value(thread.key(), 0) : 0;
    longest = std::max(longest, thread.value() - before);
  }
  return longest;
}

// Whichever of the game's thread and the renderer waited longer held the engine up at
// least that long.
qint64 cEngineClock::Elapsed(qint64 renderer) const {
  const qint64 rendererSince = RendererWaitedSince(renderer);
  const qint64 gameSince = OwnMainThreadWaitNanoseconds() - gameWaited;
  const qint64 onTheWall = wall.elapsed();
  return std::max(onTheWall / kMostHeldUp,
                  onTheWall - std::max(rendererSince, gameSince) / 1'000'000);
}
