// A run of the game leaves the home and temp folders as it found them and says nothing.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/ends_with_test.h"
#include "tests/support/program_times.h"

using namespace pellandor::test;

namespace {

// The fields of /proc/PID/stat after the command's closing parenthesis: state, then parent.
qint64 ParentOf(const QString& pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

QStringList ChildrenOf(qint64 parent) {
  QStringList children;
  const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString& pid : all) {
    if (pid.front().isDigit() && ParentOf(pid) == parent) children << pid;
  }
  return children;
}

QStringList EverythingUnder(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
  return found;
}

// An X server of the test's own, on whichever display is free.
class OwnXServer {
 public:
  bool Start() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return false;
    EndWithTheTest(server);
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!QTest::qWaitFor([&] { return server.canReadLine(); }, kStartMilliseconds)) return false;
    display = QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());
    return true;
  }
  ~OwnXServer() {
    server.terminate();
    server.waitForFinished(kEndMilliseconds);
  }
  QString display;

 private:
  QProcess server;
};

struct DiskCase {
  const char* name;
  bool onAnXServer;
  bool inASession;  ///< XDG_RUNTIME_DIR set, as a desktop login sets it
};

void PrintTo(const DiskCase& run, std::ostream* out) { *out << run.name; }

const DiskCase kDiskCases[] = {
    {"OffscreenOutsideASession", false, false},
    {"OffscreenInASession", false, true},
    {"OnAnXServer", true, false},
};

}  // namespace

class GameRun : public testing::TestWithParam<DiskCase> {
 protected:
  QTemporaryDir root;
  const QStringList folders = {QStringLiteral("home"),   QStringLiteral("tmp"),
                               QStringLiteral("config"), QStringLiteral("cache"),
                               QStringLiteral("data"),   QStringLiteral("state"),
                               QStringLiteral("runtime")};

  QString Folder(const QString& name) const { return root.filePath(name); }

  QProcessEnvironment FreshEnvironment(const QString& display) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
      if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QT")) ||
          name == QLatin1String("DISPLAY") || name == QLatin1String("WAYLAND_DISPLAY")) {
        environment.remove(name);
      }
    }
    environment.insert(QStringLiteral("HOME"), Folder(QStringLiteral("home")));
    environment.insert(QStringLiteral("TMPDIR"), Folder(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Folder(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), Folder(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Folder(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), Folder(QStringLiteral("state")));
    if (GetParam().inASession) {
      environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Folder(QStringLiteral("runtime")));
    }
    if (display.isEmpty())
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
      environment.insert(QStringLiteral("DISPLAY"), display);
    return environment;
  }
};

TEST_P(GameRun, LeavesTheHomeAndTempFoldersAsTheyWere) {
  ASSERT_TRUE(root.isValid());
  for (const QString& folder : folders) ASSERT_TRUE(QDir(root.path()).mkdir(folder));
  QFile::setPermissions(Folder(QStringLiteral("runtime")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  std::unique_ptr<OwnXServer> xServer;
  if (GetParam().onAnXServer) {
    xServer = std::make_unique<OwnXServer>();
    ASSERT_TRUE(xServer->Start()) << "no X server of our own";
  }

  QProcess game;
  game.setProcessEnvironment(FreshEnvironment(xServer ? xServer->display : QString()));
  game.setProcessChannelMode(QProcess::MergedChannels);
  EndWithTheTest(game);
  game.start(QStringLiteral(PELLANDOR_APP_PATH), {});
  ASSERT_TRUE(game.waitForStarted(kStartMilliseconds));

  // The run counts only once the panel's engine has started its own processes.
  QStringList engine;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(engine = ChildrenOf(game.processId())).isEmpty(); },
                              kStartMilliseconds))
      << "the web panel's engine never started";
  QTest::qWait(kRunMilliseconds);
  ASSERT_EQ(game.state(), QProcess::Running) << game.readAll().toStdString();

  game.terminate();
  ASSERT_TRUE(game.waitForFinished(kEndMilliseconds));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        for (const QString& pid : engine) {
          if (QFile::exists(QStringLiteral("/proc/") + pid)) return false;
        }
        return true;
      },
      kEndMilliseconds))
      << "the engine's processes outlived the game";

  const QByteArray said = game.readAll();
  // A game ended by a signal leaves its run's folder to its keeper, a moment later.
  QStringList left;
  const bool gone = QTest::qWaitFor(
      [&] {
        left.clear();
        for (const QString& folder : folders) {
          for (const QString& entry : EverythingUnder(Folder(folder))) left << folder + '/' + entry;
        }
        return left.isEmpty();
      },
      kEndMilliseconds);
  EXPECT_TRUE(gone) << "left behind:\n  " << left.join(QStringLiteral("\n  ")).toStdString()
                    << "\nthe game said:\n"
                    << said.toStdString();
  // A normal start, the panel's engine included, says nothing on stdout or stderr.
  EXPECT_EQ(said.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, GameRun, testing::ValuesIn(kDiskCases),
                         [](const testing::TestParamInfo<DiskCase>& info) {
                           return std::string(info.param.name);
                         });

namespace {

constexpr int kSessionMilliseconds = 240'000;  // patience: the session ends sooner

// Inside a mount namespace of its own, with empty /tmp and /dev/shm, the
// session runs; what is in them once it has ended is listed on stdout after
// a line "left:".
// The first argument is the build's folder, which the session's programs and its
// home lie in: where that is under /tmp it is brought back into the fresh one
// (by its open folder, which the new /tmp does not hide), and is not counted as left.
const char kInPrivateFolders[] = R"(
  keep=$1
  shift
  exec 3<"$keep" || exit 97
  mount -t tmpfs tmpfs /tmp && mount -t tmpfs tmpfs /dev/shm || exit 97
  case $keep in
    /tmp/* | /dev/shm/*)
      mkdir -p "$keep" && mount --no-canonicalize --bind /proc/self/fd/3 "$keep" || exit 97 ;;
  esac
  exec 3<&-
  "$@"
  status=$?
  sleep 1
  echo left:
  find /tmp /dev/shm -mindepth 1 \( -path "$keep" -prune \) -o -print | while read -r found; do
    case $keep in "$found"/*) ;; *) echo "$found" ;; esac
  done
  exit $status
)";

}  // namespace

// A player's first run outside a login session (fresh home, no XDG_RUNTIME_DIR,
// no TMPDIR) through the pages that made files before: an https host with a bad
// certificate, sound, a worker's IndexedDB and a link opened on the desktop.
TEST(GuestSession, LeavesNoFileAnywhereAndSaysNothing) {
#if defined(__SANITIZE_ADDRESS__)
  // Four whole pages in a sanitized engine outrun the suite's time on a busy
  // machine; what reaches the disk and stderr is the shipped build's, tested
  // there, and the sanitized game's own run is tested by GameRun.
  GTEST_SKIP() << "the session is run by the shipped build";
#endif
  // Beside the test, not under the /tmp that the session's namespace replaces.
  QTemporaryDir root(QCoreApplication::applicationDirPath() + QStringLiteral("/guest-XXXXXX"));
  ASSERT_TRUE(root.isValid());
  const QString home = root.filePath(QStringLiteral("home"));
  const QString tools = root.filePath(QStringLiteral("tools"));
  const QString opened = root.filePath(QStringLiteral("opened"));
  ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(tools));
  // The desktop's browser, as the game finds it: xdg-open, first on the path.
  QFile opener(tools + QStringLiteral("/xdg-open"));
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  opener.write("#!/bin/sh\necho \"$1\" >>'" + QFile::encodeName(opened) + "'\n");
  opener.close();
  opener.setPermissions(opener.permissions() | QFile::ExeOwner);

  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  QProcess probe;
  probe.start(unshare, {QStringLiteral("-m"), QStringLiteral("true")});
  if (unshare.isEmpty() || !probe.waitForFinished(kEndMilliseconds) || probe.exitCode() != 0) {
    GTEST_SKIP() << "no private mount namespace for this user";
  }
  OwnXServer xServer;
  ASSERT_TRUE(xServer.Start()) << "no X server of our own";

  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), tools + QStringLiteral(":/usr/bin:/bin"));
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("USER"), qEnvironmentVariable("USER", QStringLiteral("root")));
  environment.insert(QStringLiteral("DISPLAY"), xServer.display);
  // A sanitized build's session runs with the suite's sanitizer settings.
  for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (qEnvironmentVariableIsSet(sanitizer)) {
      environment.insert(QLatin1String(sanitizer), qEnvironmentVariable(sanitizer));
    }
  }
  QProcess session;
  session.setProcessEnvironment(environment);
  EndWithTheTest(session);
  session.start(
      unshare,
      {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
       QString::fromLatin1(kInPrivateFolders), QStringLiteral("session"),
       QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath(),
       QStringLiteral(PELLANDOR_GUEST_SESSION_PATH), QStringLiteral("https"),
       QStringLiteral("worker"), QStringLiteral("link"), QStringLiteral("sound")});
  ASSERT_TRUE(session.waitForFinished(kSessionMilliseconds));
  const QString said = QString::fromLocal8Bit(session.readAllStandardOutput());
  const QString left = said.mid(said.indexOf(QLatin1String("left:\n")) + 6).trimmed();
  EXPECT_EQ(session.exitCode(), 0) << said.toStdString();
  for (const char* done : {"https: https done", "worker: worker done stored", "link: link done",
                           "sound: sound done"}) {
    EXPECT_TRUE(said.contains(QLatin1String(done)))
        << "no \"" << done << "\" in " << said.toStdString();
  }
  QFile asked(opened);
  EXPECT_TRUE(asked.open(QIODevice::ReadOnly) && asked.readAll().contains("/elsewhere.htm"))
      << "the desktop's browser was never asked";
  EXPECT_EQ(left.toStdString(), "") << "left in /tmp or /dev/shm";
  EXPECT_EQ(EverythingUnder(home).join(QLatin1Char(' ')).toStdString(), "") << "left in the home";
  EXPECT_EQ(session.readAllStandardError().toStdString(), "") << "written to stderr";
}
