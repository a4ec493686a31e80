// On a screen of more device pixels than pixels the board is crisp, and play is as at one to one.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "form_fixture.h"
#include "paint/board.h"
#include "paint/game_screen.h"
#include "tests/support/shown_window.h"
#include "ui/image.h"
#include "ui/window_geometry.h"

using namespace pellandor::test;

namespace {

// The ratio this run was started with, in QT_SCALE_FACTOR.
double AskedRatio() {
  return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

int Edge(int e) { return static_cast<int>(std::lround(e * AskedRatio())); }

const std::set<QRgb> kBoardColors = {Rgb(kBlack), Rgb(kWhite), Rgb(kSoil), Rgb(kDryDitch),
                                     Rgb(kGreen), Rgb(kBlue),  Rgb(kSpent)};

testing::AssertionResult OnlyColors(const QImage& shown, const std::set<QRgb>& allowed) {
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (!allowed.count(shown.pixel(x, y))) {
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << std::hex << shown.pixel(x, y);
      }
    }
  }
  return testing::AssertionSuccess();
}

// The device pixels across one face, from just before its outline to the next face:
// a pixel of black, the face, a pixel of black, then the gap between cells.
testing::AssertionResult OutlinedFace(const QImage& shown, const cBlock& b, int cell, int across,
                                      bool horizontal) {
  auto at = [&](int along) {
    return horizontal ? shown.pixel(along, across) : shown.pixel(across, along);
  };
  const QRgb face = Rgb(b.dry ? kSoil : kGreen);
  const int first = Edge(cell), last = Edge(cell + 59) - 1;
  const QRgb expected[] = {Rgb(kBlack), face, face, Rgb(kBlack)};
  const int where[] = {first, first + 1, last - 1, last};
  for (int i = 0; i < 4; ++i) {
    if (at(where[i]) != expected[i]) {
      return testing::AssertionFailure() << "device pixel " << where[i] << " of the face at "
                                         << cell << " is " << std::hex << at(where[i]);
    }
  }
  for (int gap = last + 1; gap < Edge(cell + 60); ++gap) {
    if (at(gap) != Rgb(kWhite)) return testing::AssertionFailure() << "gap pixel " << gap;
  }
  return testing::AssertionSuccess();
}

}  // namespace

class HiDpi : public testing::Test, public FormFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(AskedRatio(), 1) << "run with QT_SCALE_FACTOR set";
    ASSERT_TRUE(ShowAndWait(*form));
    ASSERT_DOUBLE_EQ(form->devicePixelRatioF(), AskedRatio());
    QTest::mouseClick(&form->Button1, Qt::LeftButton);
    for (const QPoint cell :
         {QPoint(4, 1), QPoint(3, 1), QPoint(5, 1), QPoint(4, 2), QPoint(0, 8)}) {
      ClickCell(cell.x(), cell.y());
    }
  }
};

TEST_F(HiDpi, LayoutAndClicksStayInTheWindowsOwnPixels) {
  EXPECT_EQ(form->size(), QSize(kClientPlace.width, kClientPlace.height));
  EXPECT_EQ(form->ImgFarm.geometry(), QRect(380, 8, 540, 540));
  EXPECT_EQ(form->ImgSeq.geometry(), QRect(112, 56, 240, 64));
  EXPECT_EQ(Game().seqIndex, 5);
  for (const QPoint cell : {QPoint(4, 1), QPoint(3, 1), QPoint(5, 1), QPoint(4, 2), QPoint(0, 8)}) {
    EXPECT_FALSE(Game().farm->block[cell.x()][cell.y()]->IsEmpty()) << cell.x() << "," << cell.y();
  }
}

TEST_F(HiDpi, ImagesArePaintedForTheDevicePixels) {
  const QImage farm = Grab(form->ImgFarm);
  const QImage seq = Grab(form->ImgSeq);
  EXPECT_EQ(farm.size(), QSize(Edge(540), Edge(540)));
  EXPECT_TRUE(OnlyColors(farm, kBoardColors)) << "no blend of two colours anywhere";
  EXPECT_TRUE(OnlyColors(seq, kBoardColors));
  // The window's board against one painted from scratch at the screen's ratio.
  cCanvas fresh(kFarmImagePixels, kFarmImagePixels, AskedRatio());
  cCanvas freshSeq(kSeqImageWidth, kSeqImageHeight, AskedRatio());
  InitBoard(*Game().farm, fresh, freshSeq);
  Redraw(Game(), fresh, freshSeq);
  EXPECT_TRUE(SameImage(farm, fresh));
  EXPECT_TRUE(SameImage(seq, freshSeq));
  EXPECT_DOUBLE_EQ(form->screen->ImgFarm.Ratio(), AskedRatio()) << "painted once, for the screen";
}

// Across the top of each face (clear of its ditches) and down its left side.
TEST_F(HiDpi, EveryOutlineIsOneDevicePixelBetweenFaces) {
  const QImage farm = Grab(form->ImgFarm);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      const cBlock& b = *Game().farm->block[c][r];
      EXPECT_TRUE(OutlinedFace(farm, b, 60 * c, Edge(60 * r + 10), true));
      EXPECT_TRUE(OutlinedFace(farm, b, 60 * r, Edge(60 * c + 10), false));
    }
  }
}

// Each opening is a band of ditch from round(20 × ratio) to round(39 × ratio) in the cell.
TEST_F(HiDpi, DitchesFillTheirScaledBands) {
  const QImage farm = Grab(form->ImgFarm);
  for (const QPoint cell : {QPoint(4, 0), QPoint(4, 1), QPoint(3, 1), QPoint(5, 1), QPoint(4, 2)}) {
    const cBlock& b = *Game().farm->block[cell.x()][cell.y()];
    const int x = 60 * cell.x(), y = 60 * cell.y();
    const QRgb ditch = Rgb(b.dry ? kDryDitch : kBlue), face = Rgb(b.dry ? kSoil : kGreen);
    const struct {
      bool open;
      int row;
    } across[] = {{b.up != 0, y + 5}, {b.down != 0, y + 53}};
    for (const auto& band : across) {
      const int row = Edge(band.row);
      EXPECT_EQ(farm.pixel(Edge(x + 20) - 1, row), face);
      EXPECT_EQ(farm.pixel(Edge(x + 39), row), face);
      for (int d = Edge(x + 20); d < Edge(x + 39); ++d) {
        ASSERT_EQ(farm.pixel(d, row), band.open ? ditch : face) << "column " << d;
      }
    }
    const struct {
      bool open;
      int column;
    } along[] = {{b.left != 0, x + 5}, {b.right != 0, x + 53}};
    for (const auto& band : along) {
      const int column = Edge(band.column);
      for (int d = Edge(y + 20); d < Edge(y + 39); ++d) {
        ASSERT_EQ(farm.pixel(column, d), band.open ? ditch : face) << "row " << d;
      }
    }
  }
}

TEST_F(HiDpi, CursorIsAsCrispAsTheBoard) {
  form->ImgFarm.setFocus();
  QTest::keyClick(&form->ImgFarm, Qt::Key_Right);  // shows the cursor the mouse Start hid
  QTest::keyClick(&form->ImgFarm, Qt::Key_Right);
  std::set<QRgb> allowed = kBoardColors;
  allowed.insert(qRgb(255, 215, 0));
  const QImage farm = Grab(form->ImgFarm);
  EXPECT_TRUE(OnlyColors(farm, allowed));
  EXPECT_EQ(farm.pixel(Edge(60 * 5 + 3), Edge(60 * 1 + 30)), qRgb(255, 215, 0)) << "on cell 5,1";
}

// A board painted for another screen (one to one, as on a window moved here) is painted
// again for this one before it is shown, never scaled by Qt.
TEST(HiDpiImage, PaintsTheBoardAgainForTheScreensRatio) {
  ASSERT_NE(AskedRatio(), 1) << "run with QT_SCALE_FACTOR set";
  cGameScreen screen(kT0);
  screen.Start(kT0);
  ASSERT_TRUE(screen.Place(CellCentre(3), CellCentre(1)));
  ASSERT_DOUBLE_EQ(screen.ImgFarm.Ratio(), 1);
  QWidget window;
  TImage image(screen.ImgFarm, &window);
  int asked = 0;
  image.OnRatioChange = [&](double ratio) {
    ++asked;
    screen.SetRatio(ratio);
  };
  ASSERT_TRUE(ShowAndWait(window));
  const QImage shown = Grab(image);
  EXPECT_GE(asked, 1);
  EXPECT_DOUBLE_EQ(screen.ImgFarm.Ratio(), AskedRatio());
  cCanvas fresh(kFarmImagePixels, kFarmImagePixels, AskedRatio());
  cCanvas freshSeq(kSeqImageWidth, kSeqImageHeight, AskedRatio());
  InitBoard(*screen.game->farm, fresh, freshSeq);
  Redraw(*screen.game, fresh, freshSeq);
  EXPECT_TRUE(SameImage(shown, fresh));
  EXPECT_TRUE(OnlyColors(shown, kBoardColors));
}

// The window paints its board for its screen once, as it is made; showing it paints no more.
TEST(HiDpiWindow, PaintsTheBoardOnceForItsScreen) {
  ASSERT_NE(AskedRatio(), 1) << "run with QT_SCALE_FACTOR set";
  FormFixture fixture;
  EXPECT_DOUBLE_EQ(fixture.form->screen->ImgFarm.Ratio(), AskedRatio());
  EXPECT_DOUBLE_EQ(fixture.form->screen->ImgSeq.Ratio(), AskedRatio());
  const unsigned paintings = fixture.form->screen->paintings;
  ASSERT_TRUE(ShowAndWait(*fixture.form));
  EXPECT_FALSE(Grab(fixture.form->ImgFarm).isNull());
  EXPECT_EQ(fixture.form->screen->paintings, paintings);
}
