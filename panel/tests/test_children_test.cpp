// No server a test starts outlives the test, however the test's own process ends.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "openssl_server.h"
#include "tests/support/ends_with_test.h"

namespace {

constexpr int kPatienceMilliseconds = 60'000;

// Gone, or dead and not yet collected by whoever took it over.
bool Ended(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

struct Ending {
  const char* name;
  int signal;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending kEndings[] = {
    {"Killed", SIGKILL},   // as a test's hang is ended
    {"Crashed", SIGSEGV},  // as the hostile cases crashed on a busy machine
    {"Aborted", SIGABRT},  // as a fatal message of Qt's ends it
};

}  // namespace

// Run only by the case below, in a process of its own that it then ends: the
// test's https server, started as a hostile case starts it, and its process id said.
TEST(ServesUntilEnded, DISABLED_StartsTheServers) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // its crash is on purpose: no core left behind
  OpensslServer https;
  ASSERT_TRUE(https.Start()) << "no https server of the test's own (openssl)";
  std::printf("openssl %lld\n", https.Pid());
  std::fflush(stdout);
  QTest::qWait(5 * kPatienceMilliseconds);
}

class TestChildren : public testing::TestWithParam<Ending> {};

TEST_P(TestChildren, EndWithTheTestThatStartedThem) {
  // What the ended test cannot take away itself, its server's certificate, goes with this.
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), scratch.path());
  QProcess test;
  test.setProcessEnvironment(environment);
  pellandor::test::EndWithTheTest(test);
  test.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"),
              QStringLiteral("--gtest_filter=ServesUntilEnded.DISABLED_StartsTheServers")});
  QByteArray said;
  qint64 server = 0;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        said += test.readAllStandardOutput();
        const qsizetype at = said.indexOf("openssl ");
        if (at >= 0 && said.indexOf('\n', at) > at) {
          server = said.mid(at + 8, said.indexOf('\n', at) - at - 8).toLongLong();
        }
        return server > 0 || test.state() == QProcess::NotRunning;
      },
      kPatienceMilliseconds))
      << "the test never said its server: " << said.toStdString();
  ASSERT_GT(server, 0) << said.toStdString();
  ASSERT_FALSE(Ended(server)) << "the server was not running";

  ASSERT_EQ(kill(static_cast<pid_t>(test.processId()), GetParam().signal), 0);
  // Under AddressSanitizer the crash is its report and an exit: either way, no destructor ran.
  ASSERT_TRUE(test.waitForFinished(kPatienceMilliseconds));
  const bool ended = QTest::qWaitFor([&] { return Ended(server); }, kPatienceMilliseconds);
  EXPECT_TRUE(ended) << "openssl's server outlived the test that started it";
  if (!ended) kill(static_cast<pid_t>(server), SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Endings, TestChildren, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });
