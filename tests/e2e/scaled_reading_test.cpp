// The reading of screenshots of a window shown at a scale, tried on pictures made to the scale.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "paint/game_screen.h"
#include "tests/support/picture.h"
#include "tests/support/scaled_checks.h"
#include "tests/support/shown_game.h"

using namespace pellandor::test;

namespace {

constexpr TColor kWindowGrey = 0xEFEFEF;
constexpr TColor kRingBlue = 0xC84600;  // 0xBBGGRR: the rings' (0, 70, 200)
constexpr TColor kPaleBlue = 0xE8C8A0;  // a style's one-pixel hint: 1.5 : 1 on the grey
const Area kButton{269, 185, 103, 55};  // round 开始

int At(double logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

Picture Window(double scale) {
  return Picture(At(kClientWidth, scale), At(kClientHeight, scale), kWindowGrey);
}

// A ring `thickness` pixels wide just inside `area`, leaving out the sides named in `gaps`.
Picture WithRing(double scale, int thickness, TColor color, const std::string& gaps = "") {
  Picture window = Window(scale);
  const int x0 = At(kButton.left, scale), y0 = At(kButton.top, scale);
  const int x1 = At(kButton.left + kButton.width, scale);
  const int y1 = At(kButton.top + kButton.height, scale);
  const int band = At(thickness, scale);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const bool top = y < y0 + band && gaps.find('t') == std::string::npos;
      const bool bottom = y >= y1 - band && gaps.find('b') == std::string::npos;
      const bool left = x < x0 + band && gaps.find('l') == std::string::npos;
      const bool right = x >= x1 - band && gaps.find('r') == std::string::npos;
      if (top || bottom || left || right) window.SetPixel(x, y, color);
    }
  }
  return window;
}

struct FocusCase {
  const char* what;
  int thickness;
  TColor color;
  const char* gaps;
  std::size_t problems;  // sides found wanting
};

const FocusCase kFocusCases[] = {
    {"two pixels of deep blue all round", 2, kRingBlue, "", 0},
    {"three pixels", 3, kRingBlue, "", 0},
    {"pale blue is too faint", 2, kPaleBlue, "", 4},
    {"a side left out", 2, kRingBlue, "r", 1},
    {"two sides left out", 2, kRingBlue, "tl", 2},
};

TEST(ScaledReading, FocusIsSeenOnlyWhenPlainAllRound) {
  for (double scale : {1.0, 1.3, 1.5, 1.8, 2.0}) {
    const Picture unfocused = Window(scale);
    for (const FocusCase& c : kFocusCases) {
      const Problems problems =
          CheckFocusShown(WithRing(scale, c.thickness, c.color, c.gaps), unfocused, scale, kButton);
      EXPECT_EQ(problems.size(), c.problems) << c.what << " at " << scale;
    }
  }
}

// A ring of one pixel, as a style draws its hint, at the scales where it stays one pixel
// of the window's (at 1.5 it comes out two screen pixels, as wide as 1.3 of them).
TEST(ScaledReading, OnePixelIsTooThinToShowTheFocus) {
  for (double scale : {1.0, 2.0}) {
    EXPECT_EQ(CheckFocusShown(WithRing(scale, 1, kRingBlue), Window(scale), scale, kButton).size(),
              4u)
        << scale;
  }
}

// The farm as the game paints it at `scale`, on the window's grey.
Picture WindowOf(const cGameScreen& screen, double scale) {
  Picture window = Window(scale);
  const cCanvas& farm = screen.ImgFarm;
  for (int y = 0; y < farm.PixelsHigh(); ++y) {
    for (int x = 0; x < farm.PixelsWide(); ++x) {
      window.SetPixel(At(kImgFarmLeft, scale) + x, At(kImgFarmTop, scale) + y, farm.Pixel(x, y));
    }
  }
  return window;
}

TEST(ScaledReading, TilesAreReadOnTheirOwnCellsAtEveryScale) {
  const std::vector<Cell> laid = {{0, 0}, {4, 1}, {8, 8}, {3, 7}, {8, 0}};
  for (double scale : {1.0, 1.3, 1.5, 1.8, 2.0}) {
    cGameScreen screen(7, scale);
    screen.Start(7);
    EXPECT_TRUE(CheckTilesAtScale(WindowOf(screen, scale), scale, {}).empty()) << scale;
    for (const Cell& cell : laid) ASSERT_TRUE(screen.Place({cell.first, cell.second}));
    const Picture window = WindowOf(screen, scale);
    EXPECT_TRUE(CheckTilesAtScale(window, scale, laid).empty()) << scale;
    // One cell short, one cell more: each is named.
    EXPECT_EQ(CheckTilesAtScale(window, scale, {laid.begin(), laid.end() - 1}).size(), 1u);
    std::vector<Cell> more = laid;
    more.push_back({2, 2});
    EXPECT_EQ(CheckTilesAtScale(window, scale, more).size(), 1u) << scale;
  }
}

}  // namespace
