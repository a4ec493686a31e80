// Qt's bridge's notes on a screen reader's questions stay off stderr; every other note reaches it.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDebug>
#include <QLoggingCategory>

#include "app/message_handler.h"
#include "tests/support/stderr_capture.h"

using namespace pellandor::test;

namespace {

Q_LOGGING_CATEGORY(lcAccessibility, "qt.accessibility")
Q_LOGGING_CATEGORY(lcBridge, "qt.accessibility.atspi")

// Qt's bridge writes them as it does, a quoted D-Bus error after the first.
void KeyAnsweredLate() {
  qWarning() << "QSpiApplication::keyEventError "
             << "org.freedesktop.DBus.Error.NoReply"
             << "Did not receive a reply.";
}
void LateAnswerForAKeyLetGo() {
  qWarning("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
}
// Qt 6.8's bridge names its own category, and quotes the path and the event.
void AskedAboutAnObjectGone() {
  qCWarning(lcBridge) << "Could not find accessible on path:"
                      << "/org/a11y/atspi/accessible/2147484025";
}
void AskedForAnEventQtHasNot() {
  qCWarning(lcBridge) << "Subscription string not handled:" << "Window:Destroy:";
}

struct Note {
  const char* name;
  void (*write)();
  bool reachesStderr;
};

const Note kNotes[] = {
    {"KeyAnsweredLate", KeyAnsweredLate, false},
    {"LateAnswerForAKeyLetGo", LateAnswerForAKeyLetGo, false},
    {"AskedAboutAnObjectGone", AskedAboutAnObjectGone, false},
    {"AskedForAnEventQtHasNot", AskedForAnEventQtHasNot, false},
    {"AnotherOfTheBridgesOwn", [] { qCWarning(lcBridge) << "Error in contents"; }, true},
    {"AnObjectGoneUncategorised", [] { qWarning("Could not find accessible on path: /a"); }, true},
    {"AnotherOfTheBridges", [] { qWarning("QSpiApplication::other trouble"); }, true},
    {"TheSameWordsAsACritical", [] { qCritical("QSpiApplication::keyEventError"); }, true},
    {"TheSameWordsInACategory",
     [] { qCWarning(lcAccessibility) << "QSpiApplication::keyEventError"; }, true},
};

void PrintTo(const Note& note, std::ostream* out) { *out << note.name; }

class ReaderBusNote : public testing::TestWithParam<Note> {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    InstallMessageHandler();
  }
  void TearDown() override { QLoggingCategory::setFilterRules({}); }
};

TEST_P(ReaderBusNote, ReachesStderrOnlyIfNotTheBridgesOnAReader) {
  StderrCapture written;
  GetParam().write();
  EXPECT_EQ(!written.Written().isEmpty(), GetParam().reachesStderr) << written.Written().data();
}

// Asked for, a bridge's note is told as information in the game's own category.
TEST_P(ReaderBusNote, IsToldWhenItsCategoryIsAskedFor) {
  QLoggingCategory::setFilterRules(QStringLiteral("pellandor.reader.bridge.info=true"));
  StderrCapture written;
  GetParam().write();
  EXPECT_FALSE(written.Written().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Notes, ReaderBusNote, testing::ValuesIn(kNotes),
                         [](const testing::TestParamInfo<Note>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
