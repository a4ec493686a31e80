// The engine's own log reaches a developer who asks for it, and only as clean, capped, rare lines.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/clean_line.h"
#include "tests/support/ends_with_test.h"

using namespace pellandor::test;

namespace {

constexpr int kSessionMilliseconds = 240'000;  // patience: the session ends sooner
constexpr int kMaxLinesASecond = 10 + 1;       // the budget, and one line for what was left out
constexpr int kMaxLineCharacters = 300 + 1;
const QString kPrefix = QStringLiteral("pellandor.web.engine: ");

}  // namespace

// The game's process floods an https host with a bad certificate for three
// seconds: every failed handshake is a line of the engine's.
TEST(EngineVoice, ReachesTheDeveloperAsFewCleanCappedLines) {
  QProcess session;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                     QStringLiteral("pellandor.web.engine.info=true"));
  environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
  session.setProcessEnvironment(environment);
  QElapsedTimer run;
  run.start();
  EndWithTheTest(session);
  session.start(QStringLiteral(PELLANDOR_GUEST_SESSION_PATH),
                {QStringLiteral("--seconds"), QStringLiteral("3"), QStringLiteral("https")});
  ASSERT_TRUE(session.waitForFinished(kSessionMilliseconds));
  const int seconds = static_cast<int>(run.elapsed() / 1000) + 1;
  ASSERT_EQ(session.exitCode(), 0) << session.readAllStandardOutput().toStdString();

  const QStringList lines = QString::fromLocal8Bit(session.readAllStandardError())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList engine = lines.filter(QRegularExpression(QStringLiteral("^") + kPrefix));
  EXPECT_FALSE(engine.filter(QStringLiteral("handshake failed")).isEmpty())
      << "the engine's log never reached the developer";
  EXPECT_LE(engine.size(), seconds * kMaxLinesASecond) << "in " << seconds << " s";
  for (const QString& line : engine) {
    EXPECT_LE(line.size() - kPrefix.size(), kMaxLineCharacters) << line.left(80).toStdString();
    EXPECT_TRUE(IsClean(line)) << line.left(80).toStdString();
  }
  // Without the budget the engine writes a line for each failed handshake: once there
  // were more than the budget lets through in the whole run, some were left out. On a
  // machine busy enough that the flood stays under the budget, none need be.
  const QString said = QString::fromLocal8Bit(session.readAllStandardOutput());
  const QRegularExpression counted(QStringLiteral("handshakes: (\\d+)"));
  const int handshakes = counted.match(said).captured(1).toInt();
  std::printf("%d handshakes, %d lines in %d s\n", handshakes, int(engine.size()), seconds);
  if (handshakes > seconds * kMaxLinesASecond) {
    EXPECT_TRUE(engine.filter(QStringLiteral("lines of the engine left out")).size() > 0)
        << handshakes << " handshakes in " << seconds << " s, and nothing left out";
  }
}
