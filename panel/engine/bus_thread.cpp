// The processor time of one of the game's threads, found by its name in /proc.
// SPDX-License-Identifier: MIT
#include "bus_thread.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Named(const QString& thread, const char* name) {
  return Read(QStringLiteral("/proc/self/task/%1/comm").arg(thread)).trimmed() == name;
}

}  // namespace

qint64 OwnThreadCpuNanoseconds(const char* name) {
  const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs);
  for (const QString& thread : threads) {
    if (!Named(thread, name)) continue;
    // schedstat's first number: the time the thread has run, in nanoseconds.
    const QByteArray stats = Read(QStringLiteral("/proc/self/task/%1/schedstat").arg(thread));
    return stats.simplified().split(' ').value(0).toLongLong();
  }
  return 0;
}
