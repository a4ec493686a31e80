// Whether the machine's other work is holding the engine up right now.
// SPDX-License-Identifier: MIT
#include "engine_hold.h"

#include <unistd.h>

#include <utility>

namespace {

// The same time on a processor, given one as often: not run in between.
bool SameRun(const cThreadTimes& before, const cThreadTimes& now) {
  return now.ranNanoseconds == before.ranNanoseconds && now.slices == before.slices;
}

}  // namespace

bool cEngineHold::Look() {
  const QHash<qint64, cThreadTimes> last = std::exchange(threads, {});
  bool held = false;
  for (const qint64 process : EngineProcesses()) {
    const QHash<qint64, cThreadTimes> now = ThreadTimesOf(process);
    for (auto thread = now.cbegin(); thread != now.cend(); ++thread) {
      threads.insert(thread.key(), *thread);
      if (!thread->ready || thread.key() == gettid()) continue;
      const auto before = last.constFind(thread.key());
      if (before == last.cend() || SameRun(*before, *thread)) held = true;
    }
  }
  return held;
}
