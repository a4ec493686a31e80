// The farm's answers to a player's questions: where the water is, where a tile would take it.
// SPDX-License-Identifier: MIT
#include "model/reach.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/clock.h"

using namespace pellandor::test;

namespace {

cBlock Tile(bool up, bool down, bool left, bool right) {
  cBlock b;
  b.up = up, b.down = down, b.left = left, b.right = right;
  return b;
}

cGame Started(int size) {
  cGame game(kT0);
  game.TrackBar1Change(size);
  game.Reset();
  game.Start(kT0);
  return game;
}

std::pair<int, int> At(std::optional<cGridCell> cell) {
  return cell ? std::pair(cell->column, cell->row) : std::pair(-1, -1);
}

}  // namespace

// On a new 5 × 5 farm only the source (2, 0) is watered; it opens down onto (2, 1).
TEST(Reach, ATileJoinsTheWaterOnlyWhereAWateredNeighbourFacesIt) {
  cFarm farm(5);
  farm.PrepareSource();
  const struct {
    cBlock tile;
    cGridCell cell;
    bool joins;
  } cases[] = {
      {Tile(1, 0, 0, 0), {2, 1}, true},   // opens up toward the source's down
      {Tile(0, 1, 1, 1), {2, 1}, false},  // no opening toward it
      {Tile(0, 0, 0, 1), {1, 0}, false},  // the source opens neither left nor right
      {Tile(1, 1, 1, 1), {0, 4}, false},  // far from any water
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinsWater(farm, c.tile, c.cell), c.joins) << c.cell.column << "," << c.cell.row;
  }
}

TEST(Reach, TheNextEmptyCellIsFoundInReadingOrderFromTheCursorAndWrapsAround) {
  cFarm farm(5);
  farm.PrepareSource();
  const cBlock up = Tile(1, 0, 0, 0);
  EXPECT_EQ(At(NextEmptyCell(farm, {0, 0})), std::pair(1, 0));
  EXPECT_EQ(At(NextEmptyCell(farm, {1, 0})), std::pair(3, 0)) << "the source is not empty";
  EXPECT_EQ(At(NextEmptyCell(farm, {4, 4})), std::pair(0, 0)) << "past the last cell, the first";
  EXPECT_EQ(At(NextEmptyCell(farm, {4, 4}, &up)), std::pair(2, 1));
  EXPECT_EQ(At(NextEmptyCell(farm, {2, 1}, &up)), std::pair(2, 1)) << "the cursor's own, last";
  farm.block[2][1]->CopyFrom(up);
  EXPECT_EQ(At(NextEmptyCell(farm, {0, 0}, &up)), std::pair(-1, -1)) << "no water to join";
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 5; ++row) farm.block[column][row]->CopyFrom(up);
  }
  EXPECT_EQ(At(NextEmptyCell(farm, {0, 0})), std::pair(-1, -1)) << "a full farm";
}

// Whatever the deal and wherever the cursor, a jump lands on an empty cell, a joining jump
// only where the current tile takes water; and it finds one whenever one exists.
TEST(Reach, JumpsLandOnlyWhereTheyPromiseAndMissNoCell) {
  for (int size : {5, 7, 9}) {
    cGame game = Started(size);
    cGridCell cursor{game.farm->SourceColumn(), 1};
    while (game.State() == GameState::Playing) {
      for (bool joining : {true, false}) {
        const std::optional<cGridCell> to = JumpTarget(game, cursor, joining);
        int candidates = 0;
        for (int column = 0; column < size; ++column) {
          for (int row = 0; row < size; ++row) {
            candidates +=
                game.farm->block[column][row]->IsEmpty() &&
                (!joining || JoinsWater(*game.farm, *game.seq[game.seqIndex], {column, row}));
          }
        }
        ASSERT_EQ(to.has_value(), candidates > 0) << size;
        if (!to) continue;
        EXPECT_TRUE(game.farm->block[to->column][to->row]->IsEmpty());
        EXPECT_TRUE(!joining || JoinsWater(*game.farm, *game.seq[game.seqIndex], *to));
      }
      const std::optional<cGridCell> join = JumpTarget(game, cursor, true);
      cursor = join ? *join : *JumpTarget(game, cursor, false);
      ASSERT_TRUE(game.Place(cursor));
    }
    EXPECT_FALSE(JumpTarget(game, cursor, false).has_value()) << "no jump once the game is over";
  }
}

// The score the game shows at the end is the score asked for just before.
TEST(Reach, TheScoreSoFarIsTheScoreTheEndGives) {
  cGame game = Started(5);
  game.Tick(kT0 + 30);
  EXPECT_EQ(ScoreNow(game), 2 * 1);
  EXPECT_EQ(BonusNow(game), 0);
  for (int column = 0; column < 5; ++column) {
    for (int row = 0; row < 5; ++row) game.farm->block[column][row]->dry = 0;
  }
  EXPECT_EQ(BonusNow(game), 120 + 5);
  EXPECT_EQ(ScoreNow(game), 2 * 25 + 125);
  game.FinishGame();
  EXPECT_EQ(game.lblScore, 2 * 25 + 125) << "the end gives what was asked for just before";
}

TEST(Reach, TheWaterMapHasOneBitForEachWateredCell) {
  cGame game = Started(9);
  const cWaterMap map = WaterMap(*game.farm);
  EXPECT_EQ(static_cast<int>(map.count()), game.farm->CountWatered());
  EXPECT_TRUE(map.test(4)) << "the source, row 0 column 4";
}
