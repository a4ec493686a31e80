// Keeps a run of the game off the disk, where Qt and the libraries under it would leave files.
// SPDX-License-Identifier: MIT
#include "disk_traces.h"

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QVariant>
#include <string>
#include <vector>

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

// From the keeper, and from the game itself as it ends normally.
void TakeAway() {
  if (!scratch.empty()) nftw(scratch.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
  for (const std::string& folder : madeByTheRun) rmdir(folder.c_str());
}

bool Exists(const std::string& path) {
  struct stat status;
  return lstat(path.c_str(), &status) == 0;
}

void NoteUnlessThere(const std::string& folder) {
  if (!Exists(folder)) madeByTheRun.insert(madeByTheRun.begin(), folder);
}

// A process of its own waits for the game to end, however it ends (closed,
// killed, crashed), and then takes the run's folders away. It is nobody's
// child, holds none of the game's files, and outlives the signals that end the
// game's session.
void StartKeeper() {
  int life[2];
  if (pipe2(life, O_CLOEXEC) != 0) return;
  const pid_t first = fork();
  if (first < 0) {
    close(life[0]);
    close(life[1]);
    return;
  }
  if (first == 0) {
    if (fork() != 0) _exit(0);
    setsid();
    prctl(PR_SET_NAME, "pellandor-keep");
    for (const int ending : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE}) signal(ending, SIG_IGN);
    const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) dup2(quiet, fd);
    dup2(life[0], 3);
    close_range(4, ~0U, 0);
    // Only the game's end closes the pipe; an error other than an interruption
    // means the pipe is gone too, and must not keep the keeper spinning.
    char byte;
    ssize_t got;
    while ((got = read(3, &byte, 1)) > 0 || (got < 0 && errno == EINTR)) {
    }
    TakeAway();
    _exit(0);
  }
  waitpid(first, nullptr, 0);
  close(life[0]);
  // The write end stays open, unseen by any process the game starts, until the game is gone.
}

// Outside a login session XDG_RUNTIME_DIR is unset, and Qt (looking for a
// flatpak marker while it loads its platform plugin, and again each time a
// link is opened on the desktop) would make $TMPDIR/runtime-$USER and leave
// it, and the sound server's client ~/.config/pulse/*-runtime and
// /tmp/pulse-*. The run lends them a runtime folder of its own instead.
void LendRuntimeDir() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  const std::string runtime = scratch + "/runtime";
  if (mkdir(runtime.c_str(), 0700) != 0) return;
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
}

void MakeScratch() {
  const QByteArray base = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                              ? QFile::encodeName(QDir::tempPath())
                              : qgetenv("XDG_RUNTIME_DIR");
  QByteArray folder = base + "/pellandor-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return;  // Qt and the engine make their own, as they would
  scratch = folder.toStdString();
  const std::string home = qgetenv("HOME").toStdString();
  if (!home.empty()) {
    NoteUnlessThere(home + "/.pki");
    NoteUnlessThere(home + "/.pki/nssdb");
  }
}

// A signal that ends the run (the session's end, Ctrl+C, a kill) ends the
// event loop instead, once: the game then ends as if closed and takes its
// folder away itself, before its parent sees it gone. A second such signal
// ends the game at once, and the keeper tidies up.
int signalled[2] = {-1, -1};

void NoteEndingSignal(int) {
  const char byte = 1;
  // A full pipe already holds a note, which is all the loop needs.
  [[maybe_unused]] const ssize_t sent = write(signalled[1], &byte, 1);
}

void EndOnSignals() {
  if (pipe2(signalled, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action = {};
  action.sa_handler = NoteEndingSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int ending : {SIGHUP, SIGINT, SIGTERM}) sigaction(ending, &action, nullptr);
}

void QuitOnSignals() {
  if (signalled[0] < 0) return;
  auto* notifier =
      new QSocketNotifier(signalled[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
  });
}

// The web panel's module reads where its engine may keep what it must write.
void TellTheApplication() {
  QuitOnSignals();
  if (scratch.empty()) return;
  QCoreApplication::instance()->setProperty("pellandorScratchFolder",
                                            QFile::decodeName(QByteArray::fromStdString(scratch)));
}

}  // namespace

void PreventDiskTraces() {
  // Qt Quick, which draws the web view, and Mesa's GL under it would keep
  // compiled shaders under ~/.cache; compiling them again costs a run little.
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DISABLE")) {
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
  }
  if (!scratch.empty()) return;
  MakeScratch();
  if (scratch.empty()) return;
  LendRuntimeDir();
  StartKeeper();
  EndOnSignals();
  qAddPreRoutine(TellTheApplication);
  qAddPostRoutine(TakeAway);
}

void ReturnDiskTraces() { TakeAway(); }
