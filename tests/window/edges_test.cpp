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
#include "tests/support/stderr_capture.h"

using namespace pellandor::test;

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

/// A drag of the size bar's handle from one size toward another; a size past 5 or 9
/// is a drag on past that end of the bar.
struct DragRow {
  int from, toward;
};

class SizeBarDrag : public ShownForm<>, public testing::WithParamInterface<DragRow> {};

TEST_P(SizeBarDrag, ShowsTheSizeAtOnceAndKeepsTheFarm) {
  QSlider& bar = form->TrackBar1;
  const DragRow row = GetParam();
  bar.setValue(row.from);
  const QPoint grip = HandleCentreFor(bar, row.from);
  QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
  ASSERT_TRUE(bar.isSliderDown()) << "the press caught the handle";
  const int reached = std::clamp(row.toward, kMinFarmSize, kMaxFarmSize);
  QPoint to = HandleCentreFor(bar, reached);
  if (row.toward < kMinFarmSize) to.setX(-40);  // outside the bar, beyond its end
  if (row.toward > kMaxFarmSize) to.setX(bar.width() + 40);
  // Halfway first, as a hand moves, then to where the drag ends.
  QTest::mouseMove(&bar, (grip + to) / 2);
  QTest::mouseMove(&bar, to);
  const std::string shown = std::to_string(reached);
  EXPECT_EQ(form->LblSize.text().toStdString(), shown) << "while the button is still held";
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
  EXPECT_EQ(form->LblSize.text().toStdString(), shown);
  EXPECT_EQ(Game().farm->size, 9) << "the farm waits for 重设农地";
}

INSTANTIATE_TEST_SUITE_P(Drags, SizeBarDrag,
                         testing::Values(DragRow{9, 8}, DragRow{9, 6}, DragRow{9, 5}, DragRow{6, 7},
                                         DragRow{9, 2}, DragRow{5, 12}));

/// A window whose clock fails when the test says, ticking every 20 ms instead of every second.
class FailingClock : public testing::Test, public FormFixture {
 protected:
  void SetUp() override {
    form.reset();  // a clock that fails needs a window built around it
    form = std::make_unique<TForm1>([this]() -> std::int64_t {
      if (failing) throw std::runtime_error("the clock cannot be read");
      return now;
    });
    form->Timer1.setInterval(20);
    ASSERT_TRUE(ShowAndWait(*form));
  }

  bool failing = false;
};

TEST_F(FailingClock, IsNotReadWhileNoGameRuns) {
  // Ready after start-up, then Finished after a whole 5 × 5 game.
  form->TrackBar1.setValue(5);
  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  for (const bool finishFirst : {false, true}) {
    if (finishFirst) {
      QTest::mouseClick(&form->Button1, Qt::LeftButton);
      for (int cell = 0; cell < 25; ++cell) ClickCell(cell % 5, cell / 5);
      ASSERT_EQ(Game().State(), GameState::Finished);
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
  EXPECT_EQ(Game().seqIndex, 1) << "the game is still playable";
  now += 10;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->LblTimeUsed.text() == QStringLiteral("140"); }, 3000))
      << "the countdown goes on after the box";
}
