// Blocks, the farm, and how water spreads through it.
// SPDX-License-Identifier: MIT
#include "model/farm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <random>

#include "tests/support/connectivity.h"
#include "tests/support/farm_text.h"

using namespace pellandor::test;

// Builds farms cell by cell, from rows of glyphs or at random, lets water run through them and
// checks which cells end up wet. A cell is block[column][row], and a dry flag of 0 means watered.
// The irrigation tests set the openings, call PrepareSource, which waters the source, and then
// Irrigate from a chosen cell; the result is read back through Water, CountWatered or the flags
// themselves. Smaller tests pin what this rests on, the table of sides and FaceEachOther.
TEST(Farm, NewFarmIsClosedAndDry) {
  cFarm farm(5);
  EXPECT_EQ(farm.size, 5);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) {
      const cBlock& b = *farm.block[c][r];
      EXPECT_TRUE(b.IsEmpty());
      EXPECT_EQ(b.dry, 1);
    }
  }
  // Columns 0 … 4 are in play; a cell past them is a null pointer, not a closed block.
  EXPECT_EQ(farm.block[5][0], nullptr);
  EXPECT_EQ(farm.CountWatered(), 0);
}

TEST(Farm, RefusesSizesOutsideFiveToNine) {
  // The braces matter: as a statement, cFarm(n) would declare a new variable n instead of building
  // a farm of that size.
  for (int n : {-1, 0, 4, 10, 81}) EXPECT_THROW(cFarm{n}, std::out_of_range) << n;
  for (int n = 5; n <= 9; ++n) EXPECT_NO_THROW(cFarm{n}) << n;
}

TEST(Farm, SourceIsTheMiddleOrRightMiddleColumnOfTheTopRow) {
  // The column is n / 2 in whole numbers, so an even size takes the right one of its two middle
  // columns: 6 gives 3.
  const std::pair<int, int> sizeToColumn[] = {{5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 4}};
  for (auto [n, column] : sizeToColumn) {
    cFarm farm(n);
    farm.PrepareSource();
    const cBlock& source = *farm.block[column][0];
    EXPECT_EQ(source.dry, 0) << n;
    EXPECT_TRUE(source.up && source.down && !source.left && !source.right) << n;
    EXPECT_EQ(farm.CountWatered(), 1) << n;
  }
}

TEST(Block, CopyFromTakesAllFiveFlags) {
  cBlock tile;
  tile.up = tile.left = 1;
  tile.dry = 0;
  cBlock cell;
  // Open where the tile is closed, so a copy that only added openings would leave down at 1 and
  // fail.
  cell.down = 1;
  cell.CopyFrom(tile);
  EXPECT_EQ(std::vector<int>({cell.up, cell.down, cell.right, cell.left, cell.dry}),
            std::vector<int>({1, 0, 0, 1, 0}));
}

// Each side leads one cell away, and the neighbour there answers along the
// opposite side: its opening back is that side's own, and the other way round.
TEST(Sides, EachHasItsOppositeAmongTheFour) {
  for (const cSide& side : kSides) {
    EXPECT_EQ(std::abs(side.dc) + std::abs(side.dr), 1);
    int opposites = 0;
    for (const cSide& back : kSides) {
      // One entry has to meet all four conditions; a reversed step with the wrong openings counts
      // as no opposite.
      opposites +=
          back.dc == -side.dc && back.dr == -side.dr && back.out == side.in && back.in == side.out;
    }
    EXPECT_EQ(opposites, 1) << side.dc << "," << side.dr;
  }
}

// Both ways or not at all: a ditch that meets a closed edge carries nothing.
TEST(Sides, WaterPassesOnlyWhereBothFaceEachOther) {
  cBlock upDown, leftOnly, rightOnly;
  upDown.up = upDown.down = 1;
  leftOnly.left = 1;
  rightOnly.right = 1;
  // The indexes rely on the order of kSides, up at 0 and left at 2; reordering the table changes
  // what is tested here.
  const cSide& up = kSides[0];
  const cSide& left = kSides[2];
  EXPECT_TRUE(FaceEachOther(upDown, up, upDown));
  EXPECT_FALSE(FaceEachOther(upDown, up, leftOnly));
  EXPECT_FALSE(FaceEachOther(leftOnly, up, upDown));
  EXPECT_TRUE(FaceEachOther(leftOnly, left, rightOnly));
  // The same two blocks with their places swapped: each now opens away from the other.
  EXPECT_FALSE(FaceEachOther(rightOnly, left, leftOnly));
}

// Both boards hold one string per row, top row first. In farm, spaces part the cells; in water,
// each cell is one character, # for watered.
struct IrrigationCase {
  // Also used as the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::vector<std::string> farm;  // the source's cell is written as ┃
  int column, row;                // where irrigation starts
  std::vector<std::string> water;
};

// The case in words, in place of the bytes of the struct.
void PrintTo(const IrrigationCase& c, std::ostream* out) {
  *out << c.name << ", " << c.farm.size() << " x " << c.farm.size() << " from (" << c.column << ", "
       << c.row << ")";
}

class Irrigation : public testing::TestWithParam<IrrigationCase> {};

TEST_P(Irrigation, WatersExactlyTheConnectedDitches) {
  const IrrigationCase& c = GetParam();
  auto farm = MakeFarm(c.farm);
  farm->PrepareSource();
  farm->Irrigate(c.column, c.row);
  EXPECT_EQ(Water(*farm), c.water);
}

// The source is wet in every expected board, even where irrigation starts elsewhere, because
// PrepareSource waters it. A block with a single opening can be filled but passes nothing on: ╹
// under a ditch is wet and the ┃ below it stays dry, while ╸ in the same place does not face the
// source and stays dry itself.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Irrigation,
    testing::Values(
        IrrigationCase{"ClosedBlockWatersItselfAlone",
                       {"· · ┃ · ·", "· · · · ·", "· · · · ·", "· · · · ·", "· · · · ·"},
                       1,
                       2,
                       {"..#..", ".....", ".#...", ".....", "....."}},
        IrrigationCase{"SourceOverEmptyCellWatersOnlyItself",
                       {"· · · · ┃ · · · ·", "· · · · · · · · ·", "· · · · · · · · ·",
                        "· · · · · · · · ·", "· · · · · · · · ·", "· · · · · · · · ·",
                        "· · · · · · · · ·", "· · · · · · · · ·", "· · · · · · · · ·"},
                       4,
                       0,
                       {"....#....", ".........", ".........", ".........", ".........",
                        ".........", ".........", ".........", "........."}},
        IrrigationCase{"StraightDitchCarriesDown",
                       {"· · · · ┃ · · · ·", "· · · · ┃ · · · ·", "· · · · ╹ · · · ·",
                        "· · · · ┃ · · · ·", "· · · · · · · · ·", "· · · · · · · · ·",
                        "· · · · · · · · ·", "· · · · · · · · ·", "· · · · · · · · ·"},
                       4,
                       0,
                       {"....#....", "....#....", "....#....", ".........", ".........",
                        ".........", ".........", ".........", "........."}},
        IrrigationCase{"NeighbourMustFaceBack",
                       {"· · ┃ · ·", "· · ╸ · ·", "· · · · ·", "· · · · ·", "· · · · ·"},
                       2,
                       0,
                       {"..#..", ".....", ".....", ".....", "....."}},
        IrrigationCase{"BendsAndBranches",
                       {"· · ┃ · ·", "┏ ━ ┻ ┓ ·", "┃ · · ┗ ━", "┗ ━ ┓ · ·", "· · ┃ · ·"},
                       2,
                       0,
                       {"..#..", "####.", "#..##", "###..", "..#.."}},
        IrrigationCase{"LoopIsWateredOnce",
                       {"· · ┃ · ·", "· ┏ ╋ ┓ ·", "· ┗ ┻ ┛ ·", "· · · · ·", "· · · · ·"},
                       2,
                       0,
                       {"..#..", ".###.", ".###.", ".....", "....."}},
        IrrigationCase{"OpeningsOffTheFieldCarryNothing",
                       {"· · ┃ · ·", "· · ┗ ━ ╋", "· · · · ┃", "· · · · ┃", "· · · · ┃"},
                       2,
                       0,
                       {"..#..", "..###", "....#", "....#", "....#"}},
        IrrigationCase{"WaterAlsoFlowsUpAndLeft",
                       {"· · ┃ · ·", "· · ┃ · ·", "┓ · ┃ · ·", "┃ · ┃ · ·", "┗ ━ ┛ · ·"},
                       2,
                       0,
                       {"..#..", "..#..", "#.#..", "#.#..", "###.."}}),
    [](const testing::TestParamInfo<IrrigationCase>& info) { return info.param.name; });

TEST(Irrigation, WateredNeighboursFacingEachOtherAreNotEnteredAgain) {
  auto farm = MakeFarm({"· · ┃ · ·", "· · ┣ ┓ ·", "· · ┗ ┛ ·", "· · · · ·", "· · · · ·"});
  farm->PrepareSource();
  // Two cells of the ring are wet beforehand, the starting one included. Irrigate must still
  // spread from its start: down to (2, 2), right to (3, 2), and there it stops, since (3, 1) above
  // is already wet.
  farm->block[3][1]->dry = 0;
  farm->block[2][1]->dry = 0;
  farm->Irrigate(2, 1);  // would never return if it re-entered a watered block
  EXPECT_EQ(Water(*farm), (std::vector<std::string>{"..#..", "..##.", "..##.", ".....", "....."}));
}

TEST(Irrigation, MatchesIndependentConnectivityOnRandomBoards) {
  std::mt19937 rng(20261222);
  for (int trial = 0; trial < 2000; ++trial) {
    // Sizes 5 … 9 in turn, 400 boards of each.
    const int n = 5 + trial % 5;
    cFarm farm(n);
    for (int c = 0; c < n; ++c) {
      for (int r = 0; r < n; ++r) {
        cBlock& b = *farm.block[c][r];
        b.up = rng() & 1, b.down = rng() & 1, b.right = rng() & 1, b.left = rng() & 1;
      }
    }
    // Has to follow the random fill, which would otherwise overwrite the source's openings.
    farm.PrepareSource();
    farm.Irrigate(n / 2, 0);
    const auto reached = ReachableFromSource(farm);
    int expected = 0;
    for (int c = 0; c < n; ++c) {
      for (int r = 0; r < n; ++r) {
        ASSERT_EQ(farm.block[c][r]->dry == 0, reached[c][r]) << "trial " << trial;
        expected += reached[c][r];
      }
    }
    ASSERT_EQ(farm.CountWatered(), expected);
  }
}

TEST(Farm, CountWateredLooksOnlyAtTheFarmInPlay) {
  cFarm farm(7);
  for (int c = 0; c < 7; ++c) {
    for (int r = 0; r < 7; ++r) farm.block[c][r]->dry = (c + r) % 2;
  }
  // Cells with an even c + r are wet: 4 · 4 + 3 · 3 = 25 of 49. Counting the dry ones by mistake
  // would give 24.
  EXPECT_EQ(farm.CountWatered(), 25);
}
