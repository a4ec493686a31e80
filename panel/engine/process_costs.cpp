// What a process costs the machine, read from /proc, and its share of the processor.
// SPDX-License-Identifier: MIT
#include "process_costs.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace {

qint64 ResidentBytesIn(const QString& statusPath) {
  QFile status(statusPath);
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;  // in kB
    }
  }
  return 0;
}

// The second of schedstat's three numbers, the leading thread's time spent on a run queue.
qint64 RunQueueNanosecondsIn(const QString& schedstatPath) {
  QFile stats(schedstatPath);
  if (!stats.open(QIODevice::ReadOnly)) return 0;
  return stats.readAll().simplified().split(' ').value(1).toLongLong();
}

void AtLeast(id_t thread, int nice) {
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, thread);
  if (errno == 0 && now < nice) setpriority(PRIO_PROCESS, thread, nice);
}

}  // namespace

qint64 ResidentBytes(qint64 pid) {
  return ResidentBytesIn(QStringLiteral("/proc/%1/status").arg(pid));
}

qint64 OwnResidentBytes() { return ResidentBytesIn(QStringLiteral("/proc/self/status")); }

qint64 OwnCpuNanoseconds() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0;
  return qint64{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

qint64 OwnMainThreadWaitNanoseconds() {
  return RunQueueNanosecondsIn(QStringLiteral("/proc/self/schedstat"));
}

QHash<qint64, qint64> ThreadWaitNanoseconds(qint64 pid) {
  QHash<qint64, qint64> waits;
  if (pid <= 0) return waits;
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const qint64 id = thread.toLongLong(&number);
    if (number) waits.insert(id, RunQueueNanosecondsIn(tasks + '/' + thread + "/schedstat"));
  }
  return waits;
}

void LowerPriority(qint64 pid, int nice) {
  if (pid <= 0) return;
  AtLeast(static_cast<id_t>(pid), nice);
  const QStringList threads = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs);
  for (const QString& thread : threads) {
    bool number = false;
    const id_t id = thread.toUInt(&number);
    if (number) AtLeast(id, nice);
  }
}
