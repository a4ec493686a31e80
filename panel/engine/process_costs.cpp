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

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 ResidentBytesIn(const QString& statusPath) {
  for (const QByteArray& line : Read(statusPath).split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;  // in kB
    }
  }
  return 0;
}

QString TaskPath(qint64 pid, qint64 thread) {
  return QStringLiteral("/proc/%1/task/%2/").arg(pid).arg(thread);
}

// The fields of a stat line after the command's name, which may hold spaces and brackets:
// the state first, then the parent.
QList<QByteArray> StatFields(const QByteArray& stat) {
  return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

QList<qint64> Numbers(const QString& folder) {
  QList<qint64> numbers;
  for (const QString& entry :
       QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
    bool number = false;
    const qint64 value = entry.toLongLong(&number);
    if (number) numbers << value;
  }
  return numbers;
}

// Every process of the machine's, by its parent.
QMultiHash<qint64, qint64> ChildrenOfEach() {
  QMultiHash<qint64, qint64> children;
  for (const qint64 pid : Numbers(QStringLiteral("/proc"))) {
    const QByteArray stat = Read(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.isEmpty()) children.insert(StatFields(stat).value(1).toLongLong(), pid);
  }
  return children;
}

// The engine starts its helpers from its own program, with the kind of each as an option.
bool IsEnginePart(qint64 pid) {
  return Read(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains("--type=");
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

qint64 CpuNanosecondsOf(qint64 pid) {
  clockid_t clock{};
  timespec used{};
  if (pid <= 0 || clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 ||
      clock_gettime(clock, &used) != 0) {
    return -1;
  }
  return qint64{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

QList<qint64> ThreadIds(qint64 pid) {
  return pid > 0 ? Numbers(QStringLiteral("/proc/%1/task").arg(pid)) : QList<qint64>();
}

// schedstat's three numbers: the time on a processor, the time ready without one, the
// number of times given one.
std::optional<cThreadTimes> ThreadTimes(qint64 pid, qint64 thread) {
  const QString path = TaskPath(pid, thread);
  const QByteArray stat = Read(path + QLatin1String("stat"));
  const QList<QByteArray> schedstat =
      Read(path + QLatin1String("schedstat")).simplified().split(' ');
  if (stat.isEmpty() || schedstat.size() < 3) return std::nullopt;
  return cThreadTimes{.ready = StatFields(stat).value(0) == "R",
                      .ranNanoseconds = schedstat[0].toLongLong(),
                      .waitedNanoseconds = schedstat[1].toLongLong(),
                      .slices = schedstat[2].toLongLong()};
}

QHash<qint64, cThreadTimes> ThreadTimesOf(qint64 pid) {
  QHash<qint64, cThreadTimes> threads;
  for (const qint64 thread : ThreadIds(pid)) {
    if (const auto times = ThreadTimes(pid, thread)) threads.insert(thread, *times);
  }
  return threads;
}

QByteArray ThreadName(qint64 pid, qint64 thread) {
  return Read(TaskPath(pid, thread) + QLatin1String("comm")).trimmed();
}

QList<qint64> EngineProcesses() {
  const QMultiHash<qint64, qint64> children = ChildrenOfEach();
  QList<qint64> engine{getpid()};
  for (qsizetype next = 0; next < engine.size(); ++next) {
    for (const qint64 child : children.values(engine[next])) {
      if (IsEnginePart(child)) engine << child;
    }
  }
  return engine;
}

void LowerPriority(qint64 pid, int nice) {
  if (pid <= 0) return;
  AtLeast(static_cast<id_t>(pid), nice);
  for (const qint64 thread : ThreadIds(pid)) AtLeast(static_cast<id_t>(thread), nice);
}
