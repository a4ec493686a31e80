// The real game where the system lets it down: no display, or a broken web engine install.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/ends_with_test.h"
#include "tests/support/local_server.h"
#include "tests/support/program_times.h"

using namespace pellandor::test;

namespace {

constexpr int kFirstXPort = 6000;  // X display N listens on TCP port 6000 + N

// The user's environment without any display, platform or session of its own.
QProcessEnvironment Bare(const QString& temp) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys()) {
    if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("QT")) ||
        name == QLatin1String("DISPLAY") || name == QLatin1String("WAYLAND_DISPLAY")) {
      environment.remove(name);
    }
  }
  environment.insert(QStringLiteral("TMPDIR"), temp);
  return environment;
}

QStringList Lines(const QByteArray& output) {
  return QString::fromLocal8Bit(output).split('\n', Qt::SkipEmptyParts);
}

struct DisplayCase {
  const char* name;
  bool displaySet;  ///< DISPLAY names an X server where nothing answers
};

void PrintTo(const DisplayCase& display, std::ostream* out) { *out << display.name; }

const DisplayCase kDisplayCases[] = {{"NoneSet", false}, {"NoneAnswers", true}};

}  // namespace

class NoDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineFailsAndLeavesNothing) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QProcessEnvironment environment = Bare(temp.path());
  if (GetParam().displaySet) {
    const quint16 port = LocalServer::ClosedPort();
    ASSERT_GT(port, kFirstXPort);
    environment.insert(QStringLiteral("DISPLAY"),
                       QStringLiteral("127.0.0.1:%1").arg(port - kFirstXPort));
  }
  QProcess game;
  game.setProcessEnvironment(environment);
  EndWithTheTest(game);
  game.start(QStringLiteral(PELLANDOR_APP_PATH), {});
  ASSERT_TRUE(game.waitForFinished(kEndMilliseconds)) << "the game did not end";
  const QStringList said = Lines(game.readAllStandardError());
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "the game crashed";
  EXPECT_EQ(game.exitCode(), 1);
  ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
  EXPECT_TRUE(said[0].startsWith(QLatin1String("pellandor: no display"))) << said[0].toStdString();
  EXPECT_TRUE(
      said[0].contains(environment.value(QStringLiteral("DISPLAY"), QStringLiteral("unset"))))
      << said[0].toStdString();
  EXPECT_TRUE(game.readAllStandardOutput().isEmpty());
  const QStringList left = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_TRUE(left.isEmpty()) << "left behind: " << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Displays, NoDisplay, testing::ValuesIn(kDisplayCases),
                         [](const testing::TestParamInfo<DisplayCase>& info) {
                           return std::string(info.param.name);
                         });

class BrokenEngine : public testing::TestWithParam<const char*> {};

// What a broken install looks like to the engine: its helper or resources nowhere.
TEST_P(BrokenEngine, LeavesAPlayingGameThatSaysWhatIsMissing) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  QProcessEnvironment environment = Bare(temp.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QString::fromLatin1(GetParam()), QStringLiteral("/nowhere"));
  QProcess game;
  game.setProcessEnvironment(environment);
  EndWithTheTest(game);
  game.start(QStringLiteral(PELLANDOR_APP_PATH), {});
  ASSERT_TRUE(game.waitForStarted(kStartMilliseconds));
  // The panel starts after the first frame; the game must still run a while after it spoke.
  QByteArray said;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        said += game.readAllStandardError();
        return said.contains("pellandor: web panel:") || game.state() != QProcess::Running;
      },
      kStartMilliseconds))
      << "the game neither said what is missing nor ended";
  QTest::qWait(kRunMilliseconds);
  EXPECT_EQ(game.state(), QProcess::Running) << "the game ended with " << game.exitCode();
  game.terminate();
  ASSERT_TRUE(game.waitForFinished(kEndMilliseconds));
  said += game.readAllStandardError();
  QStringList lines;
  for (const QString& line : Lines(said)) {
    if (line.startsWith(QLatin1String("pellandor: web panel:"))) lines << line;
  }
  ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines[0].contains(QLatin1String("/nowhere is missing"))) << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Installs, BrokenEngine,
                         testing::Values("QTWEBENGINEPROCESS_PATH", "QTWEBENGINE_RESOURCES_PATH"));
