// The canvas's rectangle rule: right and bottom edges excluded, pen outline, brush inside.
// SPDX-License-Identifier: MIT
#include "paint/canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The canvas as text: 'P' pen, 'B' brush, '.' white.
std::vector<std::string> Picture(const cCanvas& canvas, TColor pen, TColor brush) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string row;
    for (int x = 0; x < canvas.Width(); ++x) {
      const TColor p = canvas.Pixel(x, y);
      row += p == pen ? 'P' : p == brush ? 'B' : p == kWhite ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

struct RectangleCase {
  const char* name;
  int left, top, right, bottom;
  std::vector<std::string> picture;
};

void PrintTo(const RectangleCase& c, std::ostream* out) {
  *out << c.name << ": Rectangle(" << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom
       << ")";
}

class CanvasRectangle : public testing::TestWithParam<RectangleCase> {};

TEST_P(CanvasRectangle, PaintsOutlineAndFill) {
  const RectangleCase& c = GetParam();
  cCanvas canvas(6, 5);
  canvas.penColor = kBlack;
  canvas.brushColor = kSoil;
  canvas.Rectangle(c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(Picture(canvas, kBlack, kSoil), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, CanvasRectangle,
    testing::Values(
        RectangleCase{"RightAndBottomExcluded",
                      1,
                      1,
                      5,
                      4,
                      {"......", ".PPPP.", ".PBBP.", ".PPPP.", "......"}},
        RectangleCase{
            "TwoByTwoIsAllOutline", 0, 0, 2, 2, {"PP....", "PP....", "......", "......", "......"}},
        RectangleCase{
            "OnePixelWide", 2, 0, 3, 5, {"..P...", "..P...", "..P...", "..P...", "..P..."}},
        RectangleCase{
            "EmptyPaintsNothing", 3, 1, 3, 4, {"......", "......", "......", "......", "......"}},
        RectangleCase{"ClippedAtTheImageEdges",
                      -2,
                      -2,
                      3,
                      3,
                      {"BBP...", "BBP...", "PPP...", "......", "......"}},
        RectangleCase{"ReachingPastTheRightAndBottom",
                      3,
                      2,
                      9,
                      9,
                      {"......", "......", "...PPP", "...PBB", "...PBB"}}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return info.param.name; });

TEST(Canvas, StartsWhiteAndKeepsColoursAsTheyAre) {
  cCanvas canvas(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.Pixel(x, y), kWhite);
  }
  canvas.penColor = canvas.brushColor = kSoil;
  canvas.Rectangle(0, 0, 3, 2);
  // Stored as 0xFFRRGGBB: red 100, green 80, blue 30 for the soil colour, and the
  // top byte 255 that an RGB32 image must hold.
  EXPECT_EQ(canvas.Bits()[0], 0xFF64501Eu);
  EXPECT_EQ(canvas.Bits()[5], 0xFF64501Eu);
}

// Every pixel of the image, a device-pixel one too, whether the colour's four stored
// bytes are alike (white: one byte written throughout) or not.
TEST(Canvas, FillPaintsEveryPixelInTheColourPenAndBrushUntouched) {
  for (const TColor color : {kBlack, kWhite, kSoil, TColor{0xFEFFFF}, TColor{0x010203}}) {
    for (const double ratio : {1.0, 1.5}) {
      cCanvas canvas(7, 5, ratio);
      canvas.penColor = kSoil;
      canvas.brushColor = kBlack;
      canvas.Rectangle(1, 1, 6, 4);  // something to paint over
      canvas.Fill(color);
      const std::vector<TPixel> seen(canvas.Bits(),
                                     canvas.Bits() + canvas.PixelsWide() * canvas.PixelsHigh());
      EXPECT_EQ(seen, std::vector<TPixel>(seen.size(), PixelOf(color)))
          << std::hex << color << " at ratio " << ratio;
      EXPECT_EQ(canvas.penColor, kSoil);
      EXPECT_EQ(canvas.brushColor, kBlack);
    }
  }
}

TEST(Canvas, RefusesAnEmptySizeOrARatioNoScreenHas) {
  EXPECT_THROW(cCanvas(0, 5), std::invalid_argument);
  EXPECT_THROW(cCanvas(5, -1), std::invalid_argument);
  for (double ratio : {0.0, -1.0, 16.5, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(cCanvas(540, 540, ratio), std::invalid_argument) << ratio;
  }
  EXPECT_NO_THROW(cCanvas(540, 540, 16));
}
