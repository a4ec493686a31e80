// Keeps a run of the game off the disk, where Qt and the libraries under it would leave files.
// SPDX-License-Identifier: MIT
#include "disk_traces.h"

#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QByteArray lentRuntimeDir;

void ReturnRuntimeDir() {
  if (lentRuntimeDir.isEmpty()) return;
  rmdir(lentRuntimeDir.constData());
  lentRuntimeDir.clear();  // never again: the name may be someone else's by then
  qunsetenv("XDG_RUNTIME_DIR");
}

// Outside a login session XDG_RUNTIME_DIR is unset, and Qt, looking for a
// flatpak marker while it loads its platform plugin, would make
// $TMPDIR/runtime-$USER for the look and leave it there. The look gets a
// private folder instead, gone again as soon as the application object is
// built: nothing later in a run asks for one.
void LendRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/pellandor-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return;  // Qt makes its own, as before
  lentRuntimeDir = folder;
  qputenv("XDG_RUNTIME_DIR", lentRuntimeDir);
  qAddPreRoutine(ReturnRuntimeDir);
}

}  // namespace

void PreventDiskTraces() {
  // Qt Quick, which draws the web view, and Mesa's GL under it would keep
  // compiled shaders under ~/.cache; compiling them again costs a run little.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DISABLE")) {
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
  }
  LendRuntimeDir();
}

void ReturnDiskTraces() { ReturnRuntimeDir(); }
