// A runtime folder lent by the run where the session has none.
// SPDX-License-Identifier: MIT
#include "runtime_folder.h"

#include <sys/stat.h>

#include <QByteArray>

void LendRuntimeFolder(const std::string& runFolder) {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string runtime = runFolder + "/runtime";
  if (mkdir(runtime.c_str(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
}
