// The run's own folder, and the folders the run made under the home, taken away at its end.
// SPDX-License-Identifier: MIT
#include "run_folder.h"

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <vector>

#include "panel/panel.h"

namespace {

// Everything the run needs a folder for, made by the game and gone with it.
std::string scratch;
// Folders under the home that the engine makes whatever it is told (the
// certificate store's ~/.pki/nssdb), innermost first; each is taken away
// again only if it was not there before the run and is empty after it.
std::vector<std::string> madeByTheRun;

int RemoveOne(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

bool Exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

void NoteUnlessThere(const std::string& folder) {
  if (!Exists(folder)) madeByTheRun.insert(madeByTheRun.begin(), folder);
}

}  // namespace

const std::string& MakeRunFolder() {
  const QByteArray base = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                              ? QFile::encodeName(QDir::tempPath())
                              : qgetenv("XDG_RUNTIME_DIR");
  QByteArray folder = base + "/pellandor-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return scratch;
  scratch = folder.toStdString();
  const QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty()) {
    for (const QString& made : EngineFoldersUnder(home)) {
      NoteUnlessThere(QFile::encodeName(made).toStdString());
    }
  }
  return scratch;
}

const std::string& RunFolder() { return scratch; }

// From the keeper, and from the game itself as it ends normally.
void TakeAwayRunFolders() {
  if (!scratch.empty()) nftw(scratch.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  for (const std::string& folder : madeByTheRun) rmdir(folder.c_str());
}
