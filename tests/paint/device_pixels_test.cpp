// The board for more device pixels than pixels: every edge scaled, however the game got there.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "paint/game_screen.h"

namespace {

// The board painted a second time at `ratio`: the same rectangles with every edge e at
// round(e × ratio), each outline still one device pixel, by cCanvas's own rule.
class ScaledBoard {
 public:
  cCanvas farm;
  cCanvas seq;

  explicit ScaledBoard(double ratio)
      : farm(Edge(kFarmImagePixels, ratio), Edge(kFarmImagePixels, ratio)),
        seq(Edge(kSeqImageWidth, ratio), Edge(kSeqImageHeight, ratio)),
        ratio(ratio) {}

  void InitBoard(const cFarm& f) {
    Paint(farm, kBlack, kWhite, 0, 0, kFarmImagePixels - 1, kFarmImagePixels - 1);
    for (int c = 0; c < f.size; ++c) {
      for (int r = 0; r < f.size; ++r)
        Paint(farm, kBlack, kSoil, 60 * c, 60 * r, 60 * c + 59, 60 * r + 59);
    }
    for (int slot = 0; slot < kPreviewSlots; ++slot)
      Paint(seq, kSoil, kSoil, 60 * slot, 2, 60 * slot + 59, 61);
    Block(farm, f.Source(), 60 * f.SourceColumn(), 0);
  }

  void Redraw(const cGame& game) {
    const int inUse = game.farm->size * game.farm->size;
    for (int slot = 0; slot < kPreviewSlots; ++slot) {
      const int x = 60 * (kPreviewSlots - 1 - slot);
      if (game.seqIndex + slot < inUse) {
        Block(seq, *game.seq[game.seqIndex + slot], x, 2);
      } else {
        Paint(seq, kBlack, kSpent, x, 2, x + 59, 61);
      }
    }
    for (int c = 0; c < game.farm->size; ++c) {
      for (int r = 0; r < game.farm->size; ++r)
        Block(farm, *game.farm->block[c][r], 60 * c, 60 * r);
    }
  }

 private:
  double ratio;

  static int Edge(int e, double ratio) { return static_cast<int>(std::lround(e * ratio)); }

  void Paint(cCanvas& canvas, TColor pen, TColor brush, int l, int t, int r, int b) const {
    canvas.penColor = pen;
    canvas.brushColor = brush;
    canvas.Rectangle(Edge(l, ratio), Edge(t, ratio), Edge(r, ratio), Edge(b, ratio));
  }

  void Block(cCanvas& canvas, const cBlock& b, int x, int y) const {
    Paint(canvas, kBlack, b.dry ? kSoil : kGreen, x, y, x + 59, y + 59);
    const TColor ditch = b.dry ? kDryDitch : kBlue;
    if (b.up) Paint(canvas, ditch, ditch, x + 20, y, x + 39, y + 39);
    if (b.down) Paint(canvas, ditch, ditch, x + 20, y + 20, x + 39, y + 59);
    if (b.right) Paint(canvas, ditch, ditch, x + 20, y + 20, x + 59, y + 39);
    if (b.left) Paint(canvas, ditch, ditch, x, y + 20, x + 39, y + 39);
  }
};

testing::AssertionResult SamePicture(const cCanvas& shown, const cCanvas& expected) {
  if (shown.PixelsWide() != expected.PixelsWide() || shown.PixelsHigh() != expected.PixelsHigh()) {
    return testing::AssertionFailure()
           << shown.PixelsWide() << "x" << shown.PixelsHigh() << " instead of "
           << expected.PixelsWide() << "x" << expected.PixelsHigh();
  }
  for (int y = 0; y < shown.PixelsHigh(); ++y) {
    for (int x = 0; x < shown.PixelsWide(); ++x) {
      if (shown.Pixel(x, y) != expected.Pixel(x, y)) {
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << std::hex << shown.Pixel(x, y)
               << " instead of " << expected.Pixel(x, y);
      }
    }
  }
  return testing::AssertionSuccess();
}

// A moment of a game, played on a screen with no window, and whether Redraw has run since
// InitBoard.
struct GameMoment {
  const char* name;
  std::function<void(cGameScreen&)> play;
  bool redrawn;
};

void PrintTo(const GameMoment& moment, std::ostream* out) { *out << moment.name; }

void LayRow(cGameScreen& screen, int row, int columns) {
  for (int c = 0; c < columns; ++c) screen.Place(60 * c + 30, 60 * row + 30);
}

const GameMoment kMoments[] = {
    {"fresh", [](cGameScreen&) {}, false},
    {"nine_started",
     [](cGameScreen& s) {
       s.Start(0);
       LayRow(s, 1, 9);
       LayRow(s, 2, 4);
     },
     true},
    {"six_finished",
     [](cGameScreen& s) {
       s.TrackBar1Change(6);
       s.Reset();
       s.Start(0);
       for (int r = 0; r < 6; ++r) LayRow(s, r, 6);
     },
     true},
    {"five_reset_after_a_game",
     [](cGameScreen& s) {
       s.Start(0);
       LayRow(s, 3, 9);
       s.TrackBar1Change(5);
       s.Reset();
     },
     false},
};

const double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The scaled reference for what `screen` has played so far.
ScaledBoard Expected(const cGameScreen& screen, double ratio, bool redrawn) {
  ScaledBoard expected(ratio);
  expected.InitBoard(*screen.game->farm);
  if (redrawn) expected.Redraw(*screen.game);
  return expected;
}

}  // namespace

class DevicePixels : public testing::TestWithParam<std::tuple<GameMoment, double>> {};

// Painted at the ratio from the first event on, as on a screen that never changes.
TEST_P(DevicePixels, AreTheBoardPaintedWithScaledEdges) {
  const auto& [moment, ratio] = GetParam();
  cGameScreen screen(12345, ratio);
  moment.play(screen);
  const ScaledBoard expected = Expected(screen, ratio, moment.redrawn);
  EXPECT_EQ(screen.ImgFarm.Width(), kFarmImagePixels) << "the painting keeps its own size";
  EXPECT_DOUBLE_EQ(screen.ImgFarm.Ratio(), ratio);
  EXPECT_TRUE(SamePicture(screen.ImgFarm, expected.farm));
  EXPECT_TRUE(SamePicture(screen.ImgSeq, expected.seq));
}

// Played at one to one, then moved to a screen of `ratio` and back: painted from scratch.
TEST_P(DevicePixels, AreTheSameWhenTheScreenChangesMidGame) {
  const auto& [moment, ratio] = GetParam();
  cGameScreen screen(12345);
  moment.play(screen);
  const unsigned before = screen.paintings;
  screen.SetRatio(ratio);
  EXPECT_EQ(screen.paintings, before + (ratio == 1 ? 0 : 1)) << "a view is told to show them anew";
  const ScaledBoard expected = Expected(screen, ratio, moment.redrawn);
  EXPECT_TRUE(SamePicture(screen.ImgFarm, expected.farm));
  EXPECT_TRUE(SamePicture(screen.ImgSeq, expected.seq));
  screen.SetRatio(1);
  const ScaledBoard back = Expected(screen, 1, moment.redrawn);
  EXPECT_TRUE(SamePicture(screen.ImgFarm, back.farm));
  EXPECT_TRUE(SamePicture(screen.ImgSeq, back.seq));
}

INSTANTIATE_TEST_SUITE_P(MomentsAndRatios, DevicePixels,
                         testing::Combine(testing::ValuesIn(kMoments), testing::ValuesIn(kRatios)),
                         [](const auto& info) {
                           const double ratio = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) + "_x" +
                                  std::to_string(static_cast<int>(std::lround(ratio * 100)));
                         });

// Thirty games of random sizes and lengths, each played at every ratio, end equal to the
// scaled reference: placement by placement painting leaves no trace of its history.
TEST(DevicePixels, ThirtyRandomGamesAtEveryRatio) {
  std::mt19937 coin(2026);
  for (int round = 0; round < 30; ++round) {
    const int size = 5 + static_cast<int>(coin() % 5);
    const int releases = static_cast<int>(coin() % (size * size + 8));
    const std::int64_t seed = coin();
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < releases; ++i) {
      points.emplace_back(static_cast<int>(coin() % 620) - 40, static_cast<int>(coin() % 620) - 40);
    }
    for (const double ratio : kRatios) {
      SCOPED_TRACE(testing::Message() << "game " << round << " at " << ratio);
      cGameScreen screen(seed, ratio);
      screen.TrackBar1Change(size);
      screen.Reset();
      screen.Start(0);
      for (const auto& [x, y] : points) screen.Place(x, y);
      const ScaledBoard expected = Expected(screen, ratio, true);
      ASSERT_TRUE(SamePicture(screen.ImgFarm, expected.farm));
      ASSERT_TRUE(SamePicture(screen.ImgSeq, expected.seq));
    }
  }
}
