// What the web engine needs on the disk before it may be started.
// SPDX-License-Identifier: MIT
#include "engine_check.h"

#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {

// The engine's own variable wins over Qt's install paths, as in the engine.
QString Where(const char* variable, QLibraryInfo::LibraryPath base, const QString& rest) {
  if (qEnvironmentVariableIsSet(variable)) return qEnvironmentVariable(variable);
  return QLibraryInfo::path(base) + rest;
}

}  // namespace

bool CanWriteIn(const QString& folder) {
  QByteArray path = QFile::encodeName(folder) + "/.pellandor-XXXXXX";
  const int file = mkstemp(path.data());
  if (file < 0) return false;
  unlink(path.constData());
  close(file);
  return true;
}

QString MissingEnginePart() {
  const QString helper = Where("QTWEBENGINEPROCESS_PATH", QLibraryInfo::LibraryExecutablesPath,
                               QStringLiteral("/QtWebEngineProcess"));
  if (!QFileInfo(helper).isExecutable() || QFileInfo(helper).isDir()) {
    return QStringLiteral("helper program %1").arg(helper);
  }
  const QString resources =
      Where("QTWEBENGINE_RESOURCES_PATH", QLibraryInfo::DataPath, QStringLiteral("/resources"));
  if (!QFileInfo::exists(resources + QStringLiteral("/qtwebengine_resources.pak"))) {
    return QStringLiteral("resources %1").arg(resources);
  }
  const QString locales = Where("QTWEBENGINE_LOCALES_PATH", QLibraryInfo::TranslationsPath,
                                QStringLiteral("/qtwebengine_locales"));
  if (!QDir(locales).exists()) return QStringLiteral("locales %1").arg(locales);
  // The engine's processes share their memory through files here.
  const QString sharedMemory = QStringLiteral("/dev/shm");
  if (!CanWriteIn(sharedMemory)) {
    return QStringLiteral("shared memory folder %1, writable,").arg(sharedMemory);
  }
  return {};
}
