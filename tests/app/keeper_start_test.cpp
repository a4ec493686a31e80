// The run's keeper starts after the first frame, and the run's folder never outlives the run.
// SPDX-License-Identifier: MIT
#include "app/keeper_start.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/process_setup.h"
#include "tests/support/program_times.h"

using namespace pellandor::test;

namespace {

// The game's set-up and its application object in a child process of the test's own, on
// the offscreen platform, with a temp folder the test watches and no session's runtime
// folder, so the run's folder (and the runtime folder it lends) is made under that temp.
pid_t StartRun(const QString& temp, const std::function<int()>& then) {
  const pid_t child = fork();
  if (child != 0) return child;
  setenv("TMPDIR", QFile::encodeName(temp).constData(), 1);
  unsetenv("XDG_RUNTIME_DIR");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  PrepareProcess();
  int argc = 1;
  char name[] = "pellandor_keeper_start_tests";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  std::_Exit(then());
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Polls with a deadline: the keeper's tidying is another process's business.
bool EmptyWithin(const QString& folder, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!Entries(folder).isEmpty()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class TPaintedWidget : public QWidget {
 public:
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent*) override { painted = true; }
};

// The run died of `crash`, as it would have without the tidying, and left nothing in `temp`.
void ExpectDiedOf(pid_t run, int crash, const QString& temp) {
  int status = 0;
  ASSERT_EQ(waitpid(run, &status, 0), run);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), crash);
  EXPECT_EQ(Entries(temp).join(' ').toStdString(), "");
}

class CrashBeforeTheFirstFrame : public testing::TestWithParam<int> {};

// AddressSanitizer takes a bad access, a bus error and an arithmetic fault for itself: it
// reports them and exits, so the game's own tidy never sees them there.
bool SanitizerTakes(int crash) {
#if defined(__SANITIZE_ADDRESS__)
  return crash == SIGSEGV || crash == SIGBUS || crash == SIGFPE;
#else
  (void)crash;
  return false;
#endif
}

// The game dies of the crash as before, and takes its folder with it.
TEST_P(CrashBeforeTheFirstFrame, LeavesNoRunFolder) {
  if (SanitizerTakes(GetParam())) GTEST_SKIP() << "the sanitizer handles this signal itself";
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const int crash = GetParam();
  const pid_t run = StartRun(temp.path(), [crash] {
    if (KeeperStarted()) return 2;  // a keeper before any frame: not what is tested here
    if (Entries(QDir::tempPath()).isEmpty()) return 3;  // no run folder made: nothing to see
    raise(crash);
    return 4;
  });
  ExpectDiedOf(run, crash, temp.path());
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashBeforeTheFirstFrame,
                         testing::Values(SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A real bad access, not a raised signal: the game dies of it where it happened.
TEST(CrashBeforeTheFirstFrame, ABadAccessLeavesNoRunFolder) {
  if (SanitizerTakes(SIGSEGV)) GTEST_SKIP() << "the sanitizer handles a bad access itself";
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const pid_t run = StartRun(temp.path(), [] {
    if (KeeperStarted()) return 2;
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 4;
  });
  ExpectDiedOf(run, SIGSEGV, temp.path());
}

// No keeper until a window's first frame is out; then one, and a run killed outright leaves
// its folder to it.
TEST(KeeperStart, ComesAfterTheFirstFrameAndTidiesAfterAKill) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t run = StartRun(temp.path(), [&] {
    close(ready[0]);
    QCoreApplication::processEvents();
    if (KeeperStarted()) return 2;
    TPaintedWidget window;
    window.show();
    if (!QTest::qWaitFor([] { return KeeperStarted(); }, kStartMilliseconds)) return 3;
    if (!window.painted) return 4;
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) return 5;
    QTest::qWait(kEndMilliseconds * 10);  // until the test kills it
    return 6;
  });
  close(ready[1]);
  char byte = 0;
  const bool keptAfterFrame = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  int status = 0;
  if (!keptAfterFrame) {
    waitpid(run, &status, 0);
    FAIL() << "the run ended with " << WEXITSTATUS(status) << " before its keeper was up";
  }
  EXPECT_FALSE(Entries(temp.path()).isEmpty()) << "the run's folder is there while it runs";
  kill(run, SIGKILL);
  ASSERT_EQ(waitpid(run, &status, 0), run);
  EXPECT_TRUE(EmptyWithin(temp.path(), kEndMilliseconds))
      << "left: " << Entries(temp.path()).join(' ').toStdString();
}

// A game with no file to spare gives the keeper no pipe: the game's own tidying, the
// one before the first frame, still takes the folder with a crash after it.
TEST(KeeperStart, ThatFailsLeavesTheCrashTidyingOn) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers open files of their own to check a call: none to spare";
#endif
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const pid_t run = StartRun(temp.path(), [] {
    QCoreApplication::processEvents();
    TPaintedWidget window;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 2;
    const int lowestFree = dup(0);
    close(lowestFree);
    rlimit noneToSpare = files;
    noneToSpare.rlim_cur = static_cast<rlim_t>(lowestFree);
    if (setrlimit(RLIMIT_NOFILE, &noneToSpare) != 0) return 2;
    window.show();
    if (!QTest::qWaitFor([] { return KeeperStarted(); }, kStartMilliseconds)) return 3;
    // The tidying opens the folder: the crash comes on a machine with files to spare again.
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) return 2;
    raise(SIGABRT);
    return 4;
  });
  ExpectDiedOf(run, SIGABRT, temp.path());
}

}  // namespace
