// A failing handler shows the standard error box, and the game goes on.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "form_fixture.h"

using namespace pellandor::test;

namespace {

struct BoxSeen {
  bool shown = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Looks for the box once it is up, notes what it shows, and presses OK.
void AnswerTheBox(BoxSeen& seen) {
  QTimer::singleShot(50, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return AnswerTheBox(seen);
    seen = {true, box->windowTitle(), box->text(), box->icon(),
            static_cast<int>(box->buttons().size())};
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

using ErrorBox = ShownForm<>;

TEST_F(ErrorBox, FailedPlacementIsReportedAndTheGameGoesOn) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  std::unique_ptr<cBlock> tile = std::move(form->screen->game->seq[0]);
  BoxSeen seen;
  AnswerTheBox(seen);
  ClickCell(0, 0);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(seen.text, QStringLiteral("tile 0 is missing"));
  EXPECT_EQ(seen.title, QCoreApplication::applicationName());

  form->screen->game->seq[0] = std::move(tile);
  ClickCell(0, 0);
  EXPECT_EQ(Game().seqIndex, 1) << "the game is still playable";
}

TEST_F(ErrorBox, FailedTickIsReportedAndTheLoopRunsOn) {
  form.reset();  // a clock that fails needs a window built around it
  bool failing = false;
  form = std::make_unique<TForm1>([&]() -> std::int64_t {
    if (failing) throw 42;  // not a standard exception: the box has no text
    return now;
  });
  form->show();
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  failing = true;
  BoxSeen seen;
  AnswerTheBox(seen);
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen.shown; }, 3000))
      << "the timer's tick reached the box";
  EXPECT_EQ(seen.text, QString());
  failing = false;
  now += 10;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->LblTimeUsed.text() == QStringLiteral("140"); }, 3000))
      << "the timer still ticks after the box";
}

TEST_F(ErrorBox, FailedResetLeavesTheGameAsItWas) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  ClickCell(4, 1);
  form->screen->game->lblSize = 12;  // a size no farm can have
  BoxSeen seen;
  AnswerTheBox(seen);
  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  ASSERT_TRUE(seen.shown);
  EXPECT_FALSE(seen.text.isEmpty());
  EXPECT_EQ(Game().State(), GameState::Playing);
  EXPECT_EQ(Game().farm->size, 9);
  EXPECT_EQ(Game().seqIndex, 1);
  EXPECT_FALSE(form->Button1.isEnabled());
}
