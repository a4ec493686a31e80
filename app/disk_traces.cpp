// Keeps a run of the game off the disk, where Qt and the libraries under it would leave files.
// SPDX-License-Identifier: MIT
#include "disk_traces.h"

#include <QCoreApplication>

#include "ending_signals.h"
#include "keeper.h"
#include "run_folder.h"
#include "runtime_folder.h"

void PreventDiskTraces() {
  // Qt Quick, which draws the web view, and Mesa's GL under it would keep
  // compiled shaders under ~/.cache; compiling them again costs a run little.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DISABLE")) {
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
  }
  if (!RunFolder().empty()) return;
  const std::string& folder = MakeRunFolder();
  if (folder.empty()) return;
  LendRuntimeFolder(folder);
  StartKeeper(TakeAwayRunFolders);
  EndOnSignals();
  qAddPreRoutine(QuitOnSignals);
  qAddPostRoutine(TakeAwayRunFolders);
}

void ReturnDiskTraces() { TakeAwayRunFolders(); }
