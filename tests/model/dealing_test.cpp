// The coin and the dealing of the tile sequence.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/random.h"
#include "model/sequence.h"
#include "tests/support/farm_text.h"

using namespace pellandor::test;

namespace {

cSequence BlankSequence() {
  cSequence seq;
  PutBlankTiles(seq, kSequenceCapacity);
  return seq;
}

using Shape = std::tuple<int, int, int, int>;
Shape ShapeOf(const cBlock& b) { return {b.up, b.down, b.right, b.left}; }

}  // namespace

TEST(Random, ZeroRangeGivesZeroWithoutDrawing) {
  cRandom a(7), b(7);
  EXPECT_EQ(a.Random(0), 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Random(2), b.Random(2));
}

TEST(Random, CoinShowsBothFaces) {
  cRandom coin(1);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    const int face = coin.Random(2);
    ASSERT_TRUE(face == 0 || face == 1);
    heads += face;
  }
  EXPECT_GT(heads, 400);
  EXPECT_LT(heads, 600);
}

TEST(DealTiles, DealsAllButTheLastPositionInUse) {
  for (int n : {5, 9}) {
    cSequence seq = BlankSequence();
    cRandom random(n);
    DealTiles(seq, n, random);
    for (int i = 0; i < kSequenceCapacity; ++i) {
      const cBlock& tile = *seq[i];
      EXPECT_EQ(tile.dry, 1) << i;
      if (i <= n * n - 2) {
        EXPECT_GE(tile.Openings(), 2) << "n " << n << " position " << i;
      } else {
        EXPECT_TRUE(tile.IsEmpty()) << "n " << n << " position " << i;
      }
    }
  }
}

// The first coins of seed 42, four to an attempt in the order up, down, right,
// left, and what a 9 × 9 deal of that seed lays out, nine positions to a row:
// ┛ ╋ ┳ ┻ ┳ from the first five attempts; 1000 opens only one way and is dealt
// again, so the sixth tile is ┫ from 1101. All four coins of an attempt are
// drawn even when the first ones decide, and the last position stays blank.
constexpr std::string_view kCoinsOfSeed42 =
    "1001 1111 0111 1011 0111 1000 1101 1000 1110 1111 1000 1001";
const std::vector<std::string> kDealOfSeed42 = {
    "┛ ╋ ┳ ┻ ┳ ┫ ┣ ╋ ┛", "╋ ━ ━ ┏ ┳ ┓ ┫ ┗ ┳", "┏ ┏ ┃ ┏ ━ ┳ ┛ ╋ ━",
    "┳ ┓ ╋ ┛ ┳ ┓ ╋ ┻ ┳", "┃ ┛ ┃ ┣ ┓ ┻ ┗ ┫ ┻", "╋ ┫ ┫ ━ ┻ ┻ ┓ ┳ ┳",
    "┓ ━ ┻ ┫ ┏ ┛ ┗ ┓ ┏", "╋ ┃ ┏ ┛ ┛ ╋ ┗ ┏ ╋", "┻ ┛ ┻ ┏ ┓ ┗ ┫ ┓ ·"};
// Where the deal leaves the stream: the draw of 0 … 2^30 − 1 that comes next.
constexpr int kDrawAfterTheDealOfSeed42 = 1015836784;

TEST(DealTiles, FollowsTheCoinStreamAttemptByAttempt) {
  cRandom coins(42);
  for (const char coin : kCoinsOfSeed42) {
    if (coin == ' ') continue;
    ASSERT_EQ(coins.Random(2), coin - '0');
  }
  cSequence seq = BlankSequence();
  cRandom random(42);
  DealTiles(seq, 9, random);
  const auto deal = MakeFarm(kDealOfSeed42);  // row r holds positions 9r … 9r + 8
  for (int i = 0; i < 81; ++i) {
    ASSERT_EQ(ShapeOf(*seq[i]), ShapeOf(*deal->block[i % 9][i / 9])) << "position " << i;
  }
  EXPECT_EQ(random.Random(1 << 30), kDrawAfterTheDealOfSeed42);
}

TEST(DealTiles, ElevenShapesComeEquallyOften) {
  cSequence seq = BlankSequence();
  cRandom random(2026);
  std::map<Shape, int> seen;
  constexpr int kDeals = 100;
  for (int deal = 0; deal < kDeals; ++deal) {
    DealTiles(seq, 9, random);
    for (int i = 0; i <= 79; ++i) {
      ASSERT_GE(seq[i]->Openings(), 2);
      ++seen[ShapeOf(*seq[i])];
    }
  }
  ASSERT_EQ(seen.size(), 11u);
  const double expected = kDeals * 80 / 11.0;  // about 727
  for (const auto& [shape, count] : seen) {
    EXPECT_NEAR(count, expected, 0.15 * expected);
  }
}
