// A block painted row by row against the same block painted with its rectangles.
// SPDX-License-Identifier: MIT
#include "paint/block_rows.h"

#include <gtest/gtest.h>

#include "paint/board.h"

namespace {

// DrawBlock's rectangles, one by one, in the order it lays them.
void RectangleBlock(const cBlock& b, cCanvas& image, int x, int y) {
  image.penColor = kBlack;
  image.brushColor = b.dry ? kSoil : kGreen;
  image.Rectangle(x, y, x + 59, y + 59);
  image.penColor = image.brushColor = b.dry ? kDryDitch : kBlue;
  if (b.up) image.Rectangle(x + 20, y, x + 39, y + 39);
  if (b.down) image.Rectangle(x + 20, y + 20, x + 39, y + 59);
  if (b.right) image.Rectangle(x + 20, y + 20, x + 59, y + 39);
  if (b.left) image.Rectangle(x, y + 20, x + 39, y + 39);
}

// Every pixel of the image different from its neighbours', so a pixel written that should
// have been left, or left that should have been written, shows.
void Scribble(cCanvas& image) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); x += 3) {
      image.penColor = image.brushColor = static_cast<TColor>(x * 7919 + y * 104729);
      image.Rectangle(x, y, x + 3, y + 1);
    }
  }
}

cBlock Shape(int bits) {
  cBlock b;
  b.up = bits & 1;
  b.down = bits >> 1 & 1;
  b.right = bits >> 2 & 1;
  b.left = bits >> 3 & 1;
  b.dry = bits >> 4 & 1;
  return b;
}

struct Placing {
  double ratio;
  int x, y;
};

void PrintTo(const Placing& p, std::ostream* out) {
  *out << "ratio " << p.ratio << " at (" << p.x << ", " << p.y << ")";
}

class PaintBlockRowAt : public testing::TestWithParam<Placing> {};

void ExpectSamePixels(const cCanvas& shown, const cCanvas& expected, int bits) {
  ASSERT_EQ(shown.penColor, expected.penColor) << bits;
  ASSERT_EQ(shown.brushColor, expected.brushColor) << bits;
  for (int py = 0; py < shown.PixelsHigh(); ++py) {
    for (int px = 0; px < shown.PixelsWide(); ++px) {
      ASSERT_EQ(shown.Pixel(px, py), expected.Pixel(px, py))
          << "block " << bits << " at device pixel (" << px << ", " << py << ")";
    }
  }
}

// All 32 blocks, dry and watered with every set of openings, the blank tile's none among them.
TEST_P(PaintBlockRowAt, DrawBlockLeavesThePixelsAndColoursTheRectanglesLeave) {
  const auto [ratio, x, y] = GetParam();
  for (int bits = 0; bits < 32; ++bits) {
    const cBlock b = Shape(bits);
    cCanvas shown(150, 130, ratio);
    Scribble(shown);
    cCanvas expected = shown;
    DrawBlock(b, shown, x, y);
    RectangleBlock(b, expected, x, y);
    ExpectSamePixels(shown, expected, bits);
  }
}

// Three blocks side by side, every shape in every place among them: the pixels between
// their faces are the image's own, as the rectangles leave them.
TEST_P(PaintBlockRowAt, ARowOfBlocksIsEachBlocksRectangles) {
  const auto [ratio, x, y] = GetParam();
  for (int bits = 0; bits < 32; ++bits) {
    const cBlock row[] = {Shape(bits), Shape(31 - bits), Shape(bits * 7 % 32)};
    const cBlock* const blocks[] = {&row[0], &row[1], &row[2]};
    cCanvas shown(260, 130, ratio);
    Scribble(shown);
    cCanvas expected = shown;
    const bool inside = PaintBlockRow(blocks, 3, shown, x, y);
    for (int i = 0; i < 3; ++i) {
      RectangleBlock(row[i], expected, x + 60 * i, y);
      if (!inside) DrawBlock(row[i], shown, x + 60 * i, y);
    }
    ExpectSamePixels(shown, expected, bits);
  }
}

// Wholly inside (painted row by row) and over every edge of the image (clipped rectangles),
// at the ratios a screen and the user's scale give, and at ratios that squeeze a block to a
// few device pixels.
INSTANTIATE_TEST_SUITE_P(Ratios, PaintBlockRowAt,
                         testing::Values(Placing{1, 0, 0}, Placing{1, 60, 60}, Placing{1, 71, 71},
                                         Placing{1, 7, 3}, Placing{1, -20, 10}, Placing{1, 100, 90},
                                         Placing{1, 40, -39}, Placing{1.25, 60, 60},
                                         Placing{1.5, 61, 7}, Placing{1.75, 33, 60},
                                         Placing{2, 60, 0}, Placing{2.5, 13, 29},
                                         Placing{3, 60, 60}, Placing{3, 20, 71}, Placing{16, 5, 2},
                                         Placing{0.5, 11, 17}, Placing{0.1, 50, 60},
                                         Placing{0.01, 60, 60}));

TEST(PaintBlockRow, LeavesBlocksOverTheEdgeToTheRectangles) {
  cCanvas image(160, 100);
  const cBlock b = Shape(0b11111);
  const cBlock* const two[] = {&b, &b};
  EXPECT_TRUE(PaintBlockRow(two, 2, image, 41, 41));
  EXPECT_FALSE(PaintBlockRow(two, 2, image, 42, 0));
  EXPECT_FALSE(PaintBlockRow(two, 2, image, -1, 0));
  EXPECT_FALSE(PaintBlockRow(two, 2, image, 0, 42));
  EXPECT_EQ(image.Pixel(159, 0), kWhite);  // refused: nothing painted
  EXPECT_EQ(image.Pixel(0, 99), kWhite);
}

}  // namespace
