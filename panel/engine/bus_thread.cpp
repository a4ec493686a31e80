// The processor time of one of the game's threads, found by its name in /proc.
// SPDX-License-Identifier: MIT
#include "bus_thread.h"

#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <mutex>

#include "process_costs.h"

namespace {

// A thread may take its name a moment after it starts: while none has the name, the names
// are read again when the game's threads change, and at least this often.
constexpr qint64 kReadNamesAgainMilliseconds = 5000;

// The thread found with a name, or what was read when none had it.
struct cFound {
  qint64 thread = 0;
  QList<qint64> threadsRead;
  QElapsedTimer read;
};

bool StaleRead(const cFound& found, const QList<qint64>& threads) {
  return !found.read.isValid() || threads != found.threadsRead ||
         found.read.elapsed() >= kReadNamesAgainMilliseconds;
}

qint64 FindThread(cFound& found, const char* name) {
  const QList<qint64> threads = ThreadIds(getpid());
  if (!StaleRead(found, threads)) return 0;
  found.threadsRead = threads;
  found.read.start();
  for (const qint64 thread : threads) {
    if (ThreadName(getpid(), thread) == name) return thread;
  }
  return 0;
}

}  // namespace

// The thread's id is kept while the thread lives, so its name is not read again.
qint64 OwnThreadCpuNanoseconds(const char* name) {
  static std::mutex finding;
  static QHash<QByteArray, cFound> found;
  const std::lock_guard lock(finding);
  cFound& known = found[QByteArray(name)];
  std::optional<cThreadTimes> times;
  if (known.thread > 0) times = ThreadTimes(getpid(), known.thread);
  if (!times) {
    known.thread = FindThread(known, name);
    if (known.thread > 0) times = ThreadTimes(getpid(), known.thread);
  }
  return times ? times->ranNanoseconds : 0;
}
