// Qt's notes of keys a screen reader answered late stay off stderr; every other note reaches it.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QDebug>
#include <QLoggingCategory>

#include "app/message_handler.h"
#include "tests/support/stderr_capture.h"

using namespace pellandor::test;

namespace {

Q_LOGGING_CATEGORY(lcAccessibility, "qt.accessibility")

// Qt's bridge writes them as it does, a quoted D-Bus error after the first.
void KeyAnsweredLate() {
  qWarning() << "QSpiApplication::keyEventError "
             << "org.freedesktop.DBus.Error.NoReply"
             << "Did not receive a reply.";
}
void LateAnswerForAKeyLetGo() {
  qWarning("QSpiApplication::notifyKeyboardListenerCallback with no queued key called");
}

struct Note {
  const char* name;
  void (*write)();
  bool reachesStderr;
};

const Note kNotes[] = {
    {"KeyAnsweredLate", KeyAnsweredLate, false},
    {"LateAnswerForAKeyLetGo", LateAnswerForAKeyLetGo, false},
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

TEST_P(ReaderBusNote, ReachesStderrOnlyIfNotALateKey) {
  StderrCapture written;
  GetParam().write();
  EXPECT_EQ(!written.Written().isEmpty(), GetParam().reachesStderr) << written.Written().data();
}

// Asked for, a late key's note is told as information in the game's own category.
TEST_P(ReaderBusNote, IsToldWhenItsCategoryIsAskedFor) {
  QLoggingCategory::setFilterRules(QStringLiteral("pellandor.reader.keys.info=true"));
  StderrCapture written;
  GetParam().write();
  EXPECT_TRUE(written.Written().contains("QSpiApplication::")) << written.Written().data();
}

INSTANTIATE_TEST_SUITE_P(Notes, ReaderBusNote, testing::ValuesIn(kNotes),
                         [](const testing::TestParamInfo<Note>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
