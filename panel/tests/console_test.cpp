// A page's console reaches a developer who asks for it, and only as clean, capped, rare lines.
// SPDX-License-Identifier: MIT
#include <QElapsedTimer>
#include <QLoggingCategory>

#include "panel_fixture.h"
#include "tests/support/clean_line.h"
#include "tests/support/local_server.h"

using namespace pellandor::test;

namespace {

QStringList consoleLines;
QList<qint64> consoleTimes;  // when each line came, in milliseconds on `consoleClock`
QElapsedTimer consoleClock;
QtMessageHandler previousHandler = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qstrcmp(context.category, "pellandor.web.console") == 0) {
    consoleLines.append(message);
    consoleTimes.append(consoleClock.elapsed());
  } else {
    previousHandler(type, context, message);
  }
}

}  // namespace

class PageConsole : public PanelFixture {
 protected:
  // As a developer would turn it on; the rest of the game's rules stay as they are.
  void SetUp() override {
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.info=false\npellandor.web.console.info=true"));
    consoleClock.start();
    previousHandler = qInstallMessageHandler(Collect);
    PanelFixture::SetUp();
  }
  void TearDown() override { qInstallMessageHandler(previousHandler); }
};

TEST_F(PageConsole, WritesOneCleanCappedLineAtATimeAndFewASecond) {
  constexpr int kFloodMilliseconds = 2000;
  constexpr int kMaxLinesASecond = 10;  // the game's budget
  constexpr int kMaxLineCharacters = 301;
  LocalServer server({{QStringLiteral("/page.htm"),
                       HtmlPage("<!doctype html><title>flooding</title><script>"
                                "var forged = '\\x1b[31mred\\r\\nqt.qpa.xcb: a forged line\\u202e';"
                                "var end = Date.now() + 2000;"
                                "(function flood() { for (var i = 0; i < 200; ++i)"
                                "  console.error(forged + 'x'.repeat(5000));"
                                "  if (Date.now() < end) setTimeout(flood, 1);"
                                "  else new Image().src = '/done'; })();"
                                "</script>")}});
  Open(server.Address(QStringLiteral("/page.htm")));
  ASSERT_TRUE(RunUntil([&] { return server.WasAsked(QStringLiteral("/done")); },
                       kFloodMilliseconds + kPageMilliseconds));
  RunUntil([] { return false; }, 500);  // what was still on its way

  ASSERT_FALSE(consoleLines.isEmpty()) << "the console never reached the developer";
  // In any second, however long the engine took to hand the flood over: the
  // page's lines within the budget (and one more, for the second as the test's
  // clock cuts it), and a line for what was left out before no more of them.
  for (qsizetype first = 0; first < consoleLines.size(); ++first) {
    int lines = 0;
    int notes = 0;
    for (qsizetype at = first;
         at < consoleLines.size() && consoleTimes[at] - consoleTimes[first] < 1000; ++at) {
      ++(consoleLines[at].contains(QLatin1String("lines of the page left out")) ? notes : lines);
    }
    EXPECT_LE(lines, kMaxLinesASecond + 1) << "in the second from line " << first;
    EXPECT_LE(notes, lines) << "in the second from line " << first;
  }
  for (const QString& line : consoleLines) {
    EXPECT_LE(line.size(), kMaxLineCharacters) << line.right(80).toStdString();
    EXPECT_TRUE(IsClean(line)) << line.left(80).toStdString();
  }
  EXPECT_TRUE(consoleLines.first().contains(QLatin1String("qt.qpa.xcb: a forged line")))
      << "written as one line with the rest: " << consoleLines.first().left(80).toStdString();
}

// By default the same page writes nothing at all, to stderr or anywhere.
TEST_F(PanelFixture, PageConsoleGoesNowhereByDefault) {
  previousHandler = qInstallMessageHandler(Collect);
  LocalServer server({{QStringLiteral("/page.htm"),
                       HtmlPage("<!doctype html><title>writing</title><script>"
                                "for (var i = 0; i < 100; ++i) console.error('written ' + i);"
                                "new Image().src = '/done';</script>")}});
  Open(server.Address(QStringLiteral("/page.htm")));
  EXPECT_TRUE(
      RunUntil([&] { return server.WasAsked(QStringLiteral("/done")); }, kPageMilliseconds));
  RunUntil([] { return false; }, 500);
  qInstallMessageHandler(previousHandler);
  EXPECT_TRUE(consoleLines.isEmpty()) << consoleLines.join('\n').left(500).toStdString();
  EXPECT_EQ(stderrCapture.Written().toStdString(), "");
}
