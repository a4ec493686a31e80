// Patience counted in the processor time the page's renderer had, not in the wall's time.
// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <functional>

namespace pellandor::test {

/// The processor time process `pid` has used so far, all its threads, in
/// milliseconds; -1 when it cannot be read (no process, or it is gone).
inline qint64 CpuMilliseconds(qint64 pid) {
  if (pid <= 0) return -1;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  // Fields 14 and 15 of the whole line: the time in the process's own code and in the kernel's.
  return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

/// The processor time the page's renderers have had since the count began, the
/// renderers that came and went meanwhile included.
class RendererTime {
 public:
  explicit RendererTime(std::function<qint64()> renderer) : renderer(std::move(renderer)) {
    Take();
  }

  void Take() {
    const qint64 pid = renderer();
    const qint64 cpu = CpuMilliseconds(pid);
    if (pid == counted && cpu >= 0 && last >= 0) used += cpu - last;
    counted = pid;
    last = cpu;
  }
  qint64 UsedMilliseconds() const { return used; }

 private:
  std::function<qint64()> renderer;
  qint64 counted = 0;
  qint64 last = -1;
  qint64 used = 0;
};

/// Waits for `done`, one `pass` (of the event loop, or of whatever holds the
/// game's thread) at a time, until the renderer named by `renderer` has had
/// `rendererMilliseconds` of the processor, or the wall's `hangMilliseconds`
/// have passed. A renderer at a lower priority than the game gets little of a
/// machine busy elsewhere, and it is that share a page's work needs, not the
/// wall's time; the wall's cap is for a renderer that hangs. Says whether `done` holds.
inline bool UntilTheRendererHadItsTime(const std::function<bool()>& done,
                                       const std::function<qint64()>& renderer,
                                       int rendererMilliseconds, int hangMilliseconds,
                                       const std::function<void()>& pass) {
  RendererTime time(renderer);
  QElapsedTimer wall;
  wall.start();
  while (!done()) {
    time.Take();
    if (time.UsedMilliseconds() >= rendererMilliseconds || wall.elapsed() >= hangMilliseconds) {
      return done();
    }
    pass();
  }
  return true;
}

}  // namespace pellandor::test
