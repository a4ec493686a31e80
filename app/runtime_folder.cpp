// A runtime folder lent by the run where the session has none.
// SPDX-License-Identifier: MIT
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>

void LendRuntimeFolder(const std::string& runFolder) {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string runtime = runFolder + "/runtime";
  if (mkdir(runtime.c_str(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
}

bool RuntimeFolderUsable() {
  const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
  if (folder.isEmpty()) return false;
  struct stat status;
  constexpr mode_t kOwnerOnly = S_IRWXU;
  return stat(folder.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & ALLPERMS) == kOwnerOnly;
}

void ForgetUnusableRuntimeFolder() {
  if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && !RuntimeFolderUsable()) {
    qunsetenv("XDG_RUNTIME_DIR");
  }
}
