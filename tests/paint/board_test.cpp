// Painting of blocks, the empty board and the preview strip.
// SPDX-License-Identifier: MIT
#include "paint/board.h"

#include <gtest/gtest.h>

#include "tests/support/board_pixels.h"
#include "tests/support/farm_text.h"

using namespace pellandor::test;

namespace {

cBlock Tile(const char* glyph, bool watered = false) {
  cBlock b;
  SetOpenings(b, glyph);
  b.dry = watered ? 0 : 1;
  return b;
}

}  // namespace

TEST(DrawBlock, DryStraightDitchIsABandThroughTheOutline) {
  cCanvas image(60, 60);
  DrawBlock(Tile("┃"), image, 0, 0);
  EXPECT_EQ(image.Pixel(0, 0), kBlack);
  EXPECT_EQ(image.Pixel(58, 58), kBlack);
  EXPECT_EQ(image.Pixel(10, 30), kSoil);
  EXPECT_EQ(image.Pixel(19, 0), kBlack);
  for (int y = 0; y <= 58; ++y) {
    EXPECT_EQ(image.Pixel(20, y), kDryDitch) << y;
    EXPECT_EQ(image.Pixel(38, y), kDryDitch) << y;
  }
  EXPECT_EQ(image.Pixel(39, 0), kBlack);
  EXPECT_EQ(image.Pixel(59, 30), kWhite);
  EXPECT_EQ(image.Pixel(30, 59), kWhite);
}

TEST(DrawBlock, WateredCrossIsABluePlusOnGreen) {
  cCanvas image(60, 60);
  DrawBlock(Tile("╋", true), image, 0, 0);
  EXPECT_EQ(image.Pixel(5, 5), kGreen);
  EXPECT_EQ(image.Pixel(0, 5), kBlack);
  for (int edge : {0, 58}) {
    EXPECT_EQ(image.Pixel(30, edge), kBlue);
    EXPECT_EQ(image.Pixel(edge, 30), kBlue);
  }
  EXPECT_EQ(image.Pixel(30, 30), kBlue);
}

// Every shape, dry and watered, at an offset: each pixel of its cell as the
// shape says, and nothing outside the cell touched.
TEST(DrawBlock, EveryShapeMatchesItsPicture) {
  for (const auto& glyph : kGlyphs) {
    for (bool watered : {false, true}) {
      cCanvas image(130, 130);
      const cBlock b = Tile(glyph.text, watered);
      DrawBlock(b, image, 60, 60);
      EXPECT_TRUE(SamePixels(image,
                             [&](int x, int y) {
                               if (x < 60 || y < 60 || x >= 120 || y >= 120) return kWhite;
                               return BlockPixel(b, x - 60, y - 60, kWhite);
                             }))
          << glyph.text << (watered ? " watered" : " dry");
    }
  }
}

TEST(DrawSpentSlot, IsAnOutlinedSpentSquare) {
  cCanvas image(60, 64);
  DrawSpentSlot(image, 0, 2);
  EXPECT_EQ(image.Pixel(0, 2), kBlack);
  EXPECT_EQ(image.Pixel(58, 60), kBlack);
  EXPECT_EQ(image.Pixel(30, 30), kSpent);
  EXPECT_EQ(image.Pixel(30, 1), kWhite);
  EXPECT_EQ(image.Pixel(30, 61), kWhite);
}

class InitBoardSize : public testing::TestWithParam<int> {};

TEST_P(InitBoardSize, PaintsEmptyCellsAndTheSourceOnWhite) {
  const int n = GetParam();
  cFarm farm(n);
  farm.PrepareSource();
  cCanvas imgFarm(540, 540), imgSeq(240, 64);
  InitBoard(farm, imgFarm, imgSeq);
  EXPECT_TRUE(SamePixels(imgFarm, [&](int x, int y) { return FarmPixel(farm, x, y); }));
  EXPECT_TRUE(SamePixels(imgSeq, EmptySeqPixel));
  // The source: green with a blue ditch from the top edge through the bottom one.
  const int sourceX = 60 * (n / 2);
  EXPECT_EQ(imgFarm.Pixel(sourceX + 5, 5), kGreen);
  EXPECT_EQ(imgFarm.Pixel(sourceX + 30, 0), kBlue);
  EXPECT_EQ(imgFarm.Pixel(sourceX + 30, 58), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InitBoardSize, testing::Values(5, 6, 9));

TEST(InitBoard, FiveByFiveLeavesTheRestOfTheImageWhite) {
  cFarm farm(5);
  farm.PrepareSource();
  cCanvas imgFarm(540, 540), imgSeq(240, 64);
  InitBoard(farm, imgFarm, imgSeq);
  EXPECT_EQ(imgFarm.Pixel(120 + 30, 0), kBlue);
  EXPECT_EQ(imgFarm.Pixel(299, 100), kWhite);
  EXPECT_EQ(imgFarm.Pixel(400, 400), kWhite);
  EXPECT_EQ(imgFarm.Pixel(537, 537), kWhite);
  EXPECT_EQ(imgFarm.Pixel(538, 400), kBlack);  // the image's frame
  EXPECT_EQ(imgFarm.Pixel(539, 400), kWhite);
}

namespace {

struct PreviewCase {
  int n, seqIndex;
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
  *out << c.n << " x " << c.n << " at tile " << c.seqIndex;
}

}  // namespace

class RedrawPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(RedrawPreview, ShowsFourTilesFromTheCurrentOneThenSpentSlots) {
  const auto [n, seqIndex] = GetParam();
  cGame game(1);
  game.TrackBar1Change(n);
  game.Reset();
  game.Start(0);
  game.seqIndex = seqIndex;
  cCanvas imgFarm(540, 540), imgSeq(240, 64);
  InitBoard(*game.farm, imgFarm, imgSeq);
  Redraw(game, imgFarm, imgSeq);
  EXPECT_TRUE(SamePixels(imgSeq, [&](int x, int y) { return SeqPixel(game, x, y); }));
  EXPECT_TRUE(SamePixels(imgFarm, [&](int x, int y) { return FarmPixel(*game.farm, x, y); }));
}

INSTANTIATE_TEST_SUITE_P(Positions, RedrawPreview,
                         testing::Values(PreviewCase{5, 0}, PreviewCase{5, 22}, PreviewCase{5, 24},
                                         PreviewCase{9, 40}, PreviewCase{9, 80}));

TEST(Redraw, FiveByFiveAtTileTwentyTwo) {
  cGame game(3);
  game.TrackBar1Change(5);
  game.Reset();
  game.Start(0);
  game.seqIndex = 22;
  cCanvas imgFarm(540, 540), imgSeq(240, 64);
  Redraw(game, imgFarm, imgSeq);
  EXPECT_EQ(imgSeq.Pixel(60 + 10, 12), kSoil);       // the blank last tile
  EXPECT_EQ(imgSeq.Pixel(60 + 30, 32), kSoil);       // … has no ditch
  EXPECT_EQ(imgSeq.Pixel(0 + 30, 32), kSpent);       // past the end
  EXPECT_EQ(imgSeq.Pixel(180 + 30, 32), kDryDitch);  // every dealt tile crosses the centre
  EXPECT_EQ(imgSeq.Pixel(120 + 30, 32), kDryDitch);
}
