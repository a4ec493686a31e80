// The window at its edges: the size bar dragged with the mouse, and a clock that fails.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "form_fixture.h"
#include "tests/web/stderr_capture.h"

namespace {

// Where on the size bar its handle stands for `value`: the middle of the handle, on
// the groove's line.
QPoint HandleCentreFor(QSlider& bar, int value) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.value();
  option.sliderValue = bar.value();
  option.tickPosition = bar.tickPosition();
  option.tickInterval = bar.tickInterval();
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  const QStyle& style = *bar.style();
  const QRect groove = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove);
  const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle);
  const int span = groove.width() - handle.width();
  const int x = groove.left() +
                QStyle::sliderPositionFromValue(bar.minimum(), bar.maximum(), value, span) +
                handle.width() / 2;
  return QPoint(x, handle.center().y());
}

/// Every error box that comes up while it watches: how many came, the most open at
/// once, and what the first said. Each is answered with OK `answerAfter` ms after it
/// opened, `beforeAnswer` just before.
class BoxWatch {
 public:
  explicit BoxWatch(
      int answerAfter, std::function<void()> beforeAnswer = [] {})
      : answerAfter(answerAfter), beforeAnswer(std::move(beforeAnswer)) {
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
    poll.start();
  }

  int opened = 0;
  int mostAtOnce = 0;
  QString firstText;

 private:
  void Look() {
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      ++open;
      // A box's address may come back for the next one: the box itself carries the mark.
      if (box->property("pellandor.seen").toBool()) continue;
      box->setProperty("pellandor.seen", true);
      if (opened++ == 0) firstText = box->text();
      QTimer::singleShot(answerAfter, box, [this, box] {
        beforeAnswer();
        box->button(QMessageBox::Ok)->click();
      });
    }
    mostAtOnce = std::max(mostAtOnce, open);
  }

  int answerAfter;
  std::function<void()> beforeAnswer;
  QTimer poll;
};

}  // namespace

/// The size bar dragged by its handle, as the player drags it.
class SizeBarDrag : public ShownForm<>, public testing::WithParamInterface<int> {};

TEST_P(SizeBarDrag, ShowsTheSizeAtOnceAndKeepsTheFarm) {
  QSlider& bar = form->TrackBar1;
  const QPoint grip = HandleCentreFor(bar, 9);
  QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
  ASSERT_TRUE(bar.isSliderDown()) << "the press caught the handle";
  // Halfway first, as a hand moves, then to where the drag ends.
  const int target = GetParam();
  QPoint to = HandleCentreFor(bar, std::clamp(target, kMinFarmSize, kMaxFarmSize));
  if (target < kMinFarmSize) to.setX(-40);  // past the bar's left end, outside it
  if (target > kMaxFarmSize) to.setX(bar.width() + 40);
  QTest::mouseMove(&bar, (grip + to) / 2);
  QTest::mouseMove(&bar, to);
  const std::string shown = std::to_string(std::clamp(target, kMinFarmSize, kMaxFarmSize));
  EXPECT_EQ(form->LblSize.text().toStdString(), shown) << "while the button is still held";
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
  EXPECT_EQ(form->LblSize.text().toStdString(), shown);
  EXPECT_EQ(Game().farm->size, 9) << "the farm waits for 重设农地";
}

// The last two drag past the ends of the bar, which stop at 5 and 9.
INSTANTIATE_TEST_SUITE_P(Targets, SizeBarDrag, testing::Values(8, 6, 5, 2, 12));

/// A window whose clock fails when the test says, ticking every 20 ms instead of every second.
class FailingClock : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>([this]() -> std::int64_t {
      if (failing) throw std::runtime_error("the clock cannot be read");
      return now;
    });
    form->Timer1.setInterval(20);
    ASSERT_TRUE(ShowAndWait(*form));
  }

  void ClickCell(int column, int row) {
    QTest::mouseClick(&form->ImgFarm, Qt::LeftButton, {}, QPoint(60 * column + 30, 60 * row + 30));
  }

  std::int64_t now = kT0;
  bool failing = false;
  std::unique_ptr<TForm1> form;
};

TEST_F(FailingClock, IsNotReadWhileNoGameRuns) {
  // Ready after start-up, then Finished after a whole 5 × 5 game.
  form->TrackBar1.setValue(5);
  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  for (const bool finishFirst : {false, true}) {
    if (finishFirst) {
      QTest::mouseClick(&form->Button1, Qt::LeftButton);
      for (int cell = 0; cell < 25; ++cell) ClickCell(cell % 5, cell / 5);
      ASSERT_EQ(form->screen->game->State(), GameState::Finished);
    }
    const std::string shown = form->LblTimeUsed.text().toStdString();
    failing = true;
    BoxWatch boxes(0);
    QTest::qWait(200);  // ten ticks
    failing = false;
    EXPECT_EQ(boxes.opened, 0) << (finishFirst ? "finished" : "ready") << ": " << boxes.opened
                               << " boxes, the first saying " << boxes.firstText.toStdString();
    EXPECT_EQ(form->LblTimeUsed.text().toStdString(), shown);
  }
}

// A failed placement opens the box; while the player reads it, the countdown's ticks
// fail too (a box opened by a tick holds the timer back until it closes).
TEST_F(FailingClock, FailuresWhileTheBoxIsOpenGoToStderr) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  std::unique_ptr<cBlock> tile = std::move(form->screen->game->seq[0]);
  StderrCapture written;
  failing = true;
  BoxWatch boxes(300, [this] { failing = false; });  // some fifteen ticks fail meanwhile
  ClickCell(0, 0);
  EXPECT_EQ(boxes.opened, 1);
  EXPECT_EQ(boxes.firstText.toStdString(), "tile 0 is missing");
  EXPECT_EQ(boxes.mostAtOnce, 1);
  QTest::qWait(100);
  EXPECT_EQ(boxes.opened, 1) << "the failures met while it was open bring no box after it";

  // One whole line for each failure the box could not show.
  const QByteArray expected =
      "pellandor: not shown, an error box is already open: "
      "the clock cannot be read";
  int unshown = 0;
  for (const QByteArray& line : written.Written().split('\n')) {
    if (!line.contains("the clock cannot be read")) continue;
    EXPECT_EQ(line.toStdString(), expected.toStdString());
    ++unshown;
  }
  EXPECT_GE(unshown, 3) << written.Written().toStdString();

  form->screen->game->seq[0] = std::move(tile);
  ClickCell(0, 0);
  EXPECT_EQ(form->screen->game->seqIndex, 1) << "the game is still playable";
  now += 10;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->LblTimeUsed.text() == QStringLiteral("140"); }, 3000))
      << "the countdown goes on after the box";
}
