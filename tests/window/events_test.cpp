// Every event of the window reaches the game, and the controls show the game's values.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "form_fixture.h"

using namespace pellandor::test;

namespace {

int LaidTiles(const cGame& game) {
  int laid = 0;
  for (int c = 0; c < game.farm->size; ++c) {
    for (int r = 0; r < game.farm->size; ++r) laid += !game.farm->block[c][r]->IsEmpty();
  }
  return laid - 1;  // the source
}

}  // namespace

using WindowEvents = ShownForm<>;

TEST_F(WindowEvents, FarmIgnoresClicksUntilStart) {
  ClickCell(0, 0);
  EXPECT_EQ(LaidTiles(Game()), 0);
  EXPECT_TRUE(form->Button1.isEnabled());
  EXPECT_TRUE(ShowsCanvas(form->ImgFarm, form->screen->ImgFarm));
  EXPECT_TRUE(ShowsCanvas(form->ImgSeq, form->screen->ImgSeq));
  EXPECT_EQ(form->screen->ImgSeq.Pixel(210, 30), kSoil) << "four empty slots";
}

TEST_F(WindowEvents, StartDealsAndPlacementsArePaintedAsTheCanvasHasThem) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  EXPECT_FALSE(form->Button1.isEnabled());
  EXPECT_EQ(Game().State(), GameState::Playing);
  EXPECT_TRUE(ShowsCanvas(form->ImgSeq, form->screen->ImgSeq));
  ClickCell(4, 1);
  ClickCell(3, 1);
  ClickCell(0, 8);
  EXPECT_EQ(Game().seqIndex, 3);
  EXPECT_TRUE(ShowsCanvas(form->ImgFarm, form->screen->ImgFarm));
  EXPECT_TRUE(ShowsCanvas(form->ImgSeq, form->screen->ImgSeq));
}

TEST_F(WindowEvents, AnyButtonAndAnyModifierLaysATile) {
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
  } releases[] = {
      {Qt::LeftButton, {}},
      {Qt::RightButton, {}},
      {Qt::MiddleButton, {}},
      {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier},
      {Qt::RightButton, Qt::AltModifier},
  };
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  int column = 0;
  for (const auto& release : releases) {
    QTest::mouseClick(&form->ImgFarm, release.button, release.modifiers,
                      QPoint(60 * column + 30, 300));
    EXPECT_FALSE(Game().farm->block[column][5]->IsEmpty()) << "button " << release.button;
    ++column;
  }
  EXPECT_EQ(Game().seqIndex, 5);
}

// After a press on the farm the image keeps the mouse, so the release may lie outside it.
TEST_F(WindowEvents, ReleaseOutsideTheImageAfterAPressInside) {
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  const struct {
    QPoint release;
    int column, row;
    bool laid;
  } cases[] = {
      {{-30, 100}, 0, 1, true},    // just left of the farm: column 0
      {{100, -59}, 1, 0, true},    // just above: row 0
      {{-60, 200}, -1, 3, false},  // a whole cell left of it: nowhere
      {{600, 200}, 10, 3, false},  // past the right edge
      {{200, 540}, 3, 9, false},   // just below the bottom edge
  };
  int laid = 0;
  for (const auto& c : cases) {
    QTest::mousePress(&form->ImgFarm, Qt::LeftButton, {}, QPoint(270, 270));
    QTest::mouseRelease(&form->ImgFarm, Qt::LeftButton, {}, c.release);
    laid += c.laid;
    EXPECT_EQ(Game().seqIndex, laid) << c.release.x() << "," << c.release.y();
    if (c.laid) {
      EXPECT_FALSE(Game().farm->block[c.column][c.row]->IsEmpty());
    }
  }
}

TEST_F(WindowEvents, TrackBarShowsTheSizeAtOnceAndResetTakesIt) {
  form->TrackBar1.setFocus();
  QTest::keyClick(&form->TrackBar1, Qt::Key_Home);
  EXPECT_EQ(form->LblSize.text(), QStringLiteral("5"));
  QTest::keyClick(&form->TrackBar1, Qt::Key_Left);
  EXPECT_EQ(form->TrackBar1.value(), 5) << "never below 5";
  QTest::keyClick(&form->TrackBar1, Qt::Key_Right);
  EXPECT_EQ(form->LblSize.text(), QStringLiteral("6"));
  EXPECT_EQ(Game().farm->size, 9) << "the farm waits for Reset";
  QTest::keyClick(&form->TrackBar1, Qt::Key_End);
  QTest::keyClick(&form->TrackBar1, Qt::Key_Right);
  EXPECT_EQ(form->LblSize.text(), QStringLiteral("9")) << "never above 9";
  QTest::keyClick(&form->TrackBar1, Qt::Key_PageDown);
  QTest::keyClick(&form->TrackBar1, Qt::Key_PageDown);
  QTest::keyClick(&form->TrackBar1, Qt::Key_PageDown);
  EXPECT_EQ(form->LblSize.text(), QStringLiteral("6")) << "a page is one size";
  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  EXPECT_EQ(Game().farm->size, 6);
  EXPECT_EQ(form->screen->ImgFarm.Pixel(60 * 3 + 30, 10), kBlue) << "the source moved to column 3";
  EXPECT_TRUE(ShowsCanvas(form->ImgFarm, form->screen->ImgFarm));
}

TEST_F(WindowEvents, TimerShowsTheSecondsLeftOnceAGameRuns) {
  QTest::qWait(1100);
  EXPECT_EQ(form->LblTimeUsed.text(), QStringLiteral("0")) << "no countdown before Start";
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  EXPECT_EQ(form->LblTimeUsed.text(), QStringLiteral("0")) << "Start leaves the label to the timer";
  now += 3;
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return form->LblTimeUsed.text() == QStringLiteral("147"); }, 2500));
  EXPECT_EQ(form->LblTimeUsed.size(), form->LblTimeUsed.sizeHint());
}

// A tick outside a game does nothing, so an idle window must not be woken for one.
TEST_F(WindowEvents, TimerRunsExactlyWhileAGameIsPlayed) {
  QTest::keyClick(&form->TrackBar1, Qt::Key_Home);
  const auto start = [&] { QTest::mouseClick(&form->Button1, Qt::LeftButton); };
  const auto reset = [&] { QTest::mouseClick(&form->Button2, Qt::LeftButton); };
  const auto finish = [&] {
    for (int cell = 0; cell < 25; ++cell) ClickCell(cell % 5, cell / 5);
  };
  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"started up", [] {}},          {"reset to 5 × 5", reset},    {"started", start},
      {"reset mid-game", reset},      {"started again", start},     {"finished", finish},
      {"reset after the end", reset}, {"started once more", start},
  };
  for (const auto& step : steps) {
    step.act();
    const bool playing = Game().State() == GameState::Playing;
    EXPECT_EQ(form->Timer1.isActive(), playing) << step.step;
  }
  EXPECT_EQ(Game().State(), GameState::Playing) << "the table ends in a game";
}

TEST_F(WindowEvents, WholeFiveByFiveGameThroughTheWindow) {
  QTest::keyClick(&form->TrackBar1, Qt::Key_Home);
  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  QTest::mouseClick(&form->Button1, Qt::LeftButton);
  now += 20;
  form->Timer1Timer();
  ASSERT_EQ(form->LblTimeUsed.text(), QStringLiteral("130"));
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) ClickCell(c, r);
  }
  ASSERT_EQ(Game().State(), GameState::Finished);
  EXPECT_EQ(LaidTiles(Game()), 24);
  EXPECT_FALSE(form->Button1.isEnabled());
  // The tiles dealt from kT0, laid row by row, water 5 of the 25 cells: (5 − 3) × 5, no bonus.
  EXPECT_EQ(Game().farm->CountWatered(), 5);
  EXPECT_EQ(form->LblScore.text(), QStringLiteral("10"));
  EXPECT_EQ(form->focusWidget(), &form->ImgFarm) << "the focus stays on the full farm";
  EXPECT_TRUE(ShowsCanvas(form->ImgFarm, form->screen->ImgFarm));
  EXPECT_EQ(form->screen->ImgSeq.Pixel(30, 30), kSpent) << "nothing left to lay";

  now += 30;
  form->Timer1Timer();
  EXPECT_EQ(form->LblTimeUsed.text(), QStringLiteral("130")) << "the time froze with the last tile";

  QTest::mouseClick(&form->Button2, Qt::LeftButton);
  EXPECT_TRUE(form->Button1.isEnabled());
  EXPECT_EQ(form->LblScore.text(), QStringLiteral("0"));
  EXPECT_EQ(form->LblTimeUsed.text(), QStringLiteral("0"));
  EXPECT_EQ(LaidTiles(Game()), 0);
}
