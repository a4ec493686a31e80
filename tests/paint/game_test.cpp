// Whole games played with no window: start, placements, countdown, score, reset.
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "paint/cell_pixels.h"
#include "paint/game_screen.h"
#include "tests/support/board_pixels.h"
#include "tests/support/clock.h"
#include "tests/support/connectivity.h"

using namespace pellandor::test;

namespace {

cGameScreen SizedScreen(int n, std::int64_t seed = 11) {
  cGameScreen screen(seed);
  screen.TrackBar1Change(n);
  screen.Reset();
  return screen;
}

void ExpectWaterMatchesConnectivity(const cFarm& farm) {
  const auto reached = ReachableFromSource(farm);
  for (int c = 0; c < farm.size; ++c) {
    for (int r = 0; r < farm.size; ++r) {
      ASSERT_EQ(farm.block[c][r]->dry == 0, reached[c][r]) << c << "," << r;
    }
  }
}

// Lays a cross on every empty cell, so that all of them end up watered.
void PlayAllCrosses(cGameScreen& screen) {
  cGame& game = *screen.game;
  for (int i = 0; i < game.LastPosition(); ++i) {
    game.seq[i]->up = game.seq[i]->down = game.seq[i]->right = game.seq[i]->left = 1;
  }
  for (int c = 0; c < game.farm->size; ++c) {
    for (int r = 0; r < game.farm->size; ++r) screen.Place(CellCentre(c), CellCentre(r));
  }
}

}  // namespace

TEST(Game, StartsReadyWithAnEmptyNineByNineFarm) {
  cGameScreen screen(5);
  const cGame& game = *screen.game;
  EXPECT_EQ(game.State(), GameState::Ready);
  EXPECT_EQ(game.farm->size, 9);
  EXPECT_EQ(game.farm->CountWatered(), 1);
  EXPECT_EQ(std::vector<int>({game.lblSize, game.lblTimeUsed, game.lblScore}),
            std::vector<int>({9, 0, 0}));
  EXPECT_TRUE(
      SamePixels(screen.ImgFarm, [&](int x, int y) { return FarmPixel(*game.farm, x, y); }));
}

TEST(Game, ReleasesBeforeStartAreIgnored) {
  cGameScreen screen(5);
  EXPECT_FALSE(screen.Place(CellCentre(0), CellCentre(0)));
  EXPECT_TRUE(screen.game->farm->block[0][0]->IsEmpty());
  EXPECT_EQ(screen.game->State(), GameState::Ready);
}

// A 5 × 5 game to its end: after every placement the water is exactly the
// network connected to the source and both images show the game as it stands.
TEST(Game, FiveByFiveGameEndsWithTheTwentyFourthPlacement) {
  cGameScreen screen = SizedScreen(5);
  cGame& game = *screen.game;
  screen.Start(kT0);
  EXPECT_EQ(game.State(), GameState::Playing);
  int placed = 0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (c == 2 && r == 0) continue;  // the source
      ASSERT_EQ(game.State(), GameState::Playing);
      const int dealt = game.seq[placed]->Openings();
      ASSERT_TRUE(screen.Place(CellCentre(c), CellCentre(r)));
      ++placed;
      ASSERT_EQ(game.farm->block[c][r]->Openings(), dealt);
      ASSERT_EQ(game.seqIndex, placed);
      ExpectWaterMatchesConnectivity(*game.farm);
      ASSERT_TRUE(
          SamePixels(screen.ImgFarm, [&](int x, int y) { return FarmPixel(*game.farm, x, y); }));
    }
  }
  EXPECT_EQ(placed, 24);
  EXPECT_EQ(game.State(), GameState::Finished);
  EXPECT_FALSE(game.button1Enabled);
  // Seed 11's deal, laid row by row, waters ten cells: Score's TenOfAFiveByFive.
  EXPECT_EQ(std::pair(game.farm->CountWatered(), game.lblScore), std::pair(10, 20));
  EXPECT_FALSE(screen.Place(CellCentre(0), CellCentre(0)));
  EXPECT_EQ(game.seqIndex, 24);
}

TEST(Game, IgnoredReleasesKeepTheCurrentTile) {
  cGameScreen screen = SizedScreen(5);
  screen.Start(kT0);
  ASSERT_TRUE(screen.Place(CellCentre(0), CellCentre(1)));
  const struct {
    const char* what;
    int x, y;
  } ignored[] = {
      {"on the source", CellCentre(2), CellCentre(0)},
      {"on a laid cell", CellCentre(0), CellCentre(1)},
      {"in column 5 of a 5 x 5 farm", 310, CellCentre(1)},
      {"below the farm", CellCentre(1), 300},
      {"60 pixels left of the image", -60, CellCentre(2)},
      {"far above the image", CellCentre(1), -500},
  };
  for (const auto& release : ignored) {
    EXPECT_FALSE(screen.Place(release.x, release.y)) << release.what;
    EXPECT_EQ(screen.game->seqIndex, 1) << release.what;
  }
}

// The image keeps the mouse after a press on it; a release just outside the
// top or left edge counts for row or column 0, as truncating division gives.
TEST(Game, ReleaseJustLeftOrAboveCountsForTheFirstColumnOrRow) {
  cGameScreen screen = SizedScreen(5);
  screen.Start(kT0);
  EXPECT_TRUE(screen.Place(-30, CellCentre(3)));
  EXPECT_FALSE(screen.game->farm->block[0][3]->IsEmpty());
  EXPECT_TRUE(screen.Place(CellCentre(4), -59));
  EXPECT_FALSE(screen.game->farm->block[4][0]->IsEmpty());
}

// The one rule from a release point to a cell, which the window, the keyboard
// and the tests all go through.
TEST(Game, ReleasePointsFallOnCellsByTruncatingDivision) {
  const struct {
    int x, y, column, row;
  } cases[] = {{0, 0, 0, 0},     {59, 59, 0, 0},   {60, 0, 1, 0},       {0, 119, 0, 1},
               {-1, -1, 0, 0},   {-59, -59, 0, 0}, {-60, 30, -1, 0},    {30, -60, 0, -1},
               {539, 539, 8, 8}, {540, 300, 9, 5}, {-500, -500, -8, -8}};
  for (const auto& c : cases) {
    const cGridCell cell = CellAt(c.x, c.y);
    EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
  }
  for (int index = 0; index < 9; ++index) {
    EXPECT_EQ(CellAt(CellCentre(index), CellCentre(index)).column, index);
    EXPECT_EQ(CellCentre(index), 60 * index + 30);
  }
}

struct ScoreCase {
  const char* name;
  int lblSize, farmSize, watered, timeShown, score;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << c.name << ": size shown " << c.lblSize << ", farm " << c.farmSize << ", " << c.watered
       << " watered, " << c.timeShown << " s left, score " << c.score;
}

class Score : public testing::TestWithParam<ScoreCase> {};

TEST_P(Score, ComesFromTheSizeShownAndTheWateredCells) {
  const ScoreCase& c = GetParam();
  cGame game(1);
  game.TrackBar1Change(c.farmSize);
  game.Reset();
  game.TrackBar1Change(c.lblSize);
  int left = c.watered;
  for (int col = 0; col < c.farmSize; ++col) {
    for (int row = 0; row < c.farmSize; ++row) game.farm->block[col][row]->dry = left-- > 0 ? 0 : 1;
  }
  game.lblTimeUsed = c.timeShown;
  game.FinishGame();
  EXPECT_EQ(game.lblScore, c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Score,
    testing::Values(ScoreCase{"FortyWatered", 9, 9, 40, 37, 240},
                    ScoreCase{"AllWateredWithTimeLeft", 9, 9, 81, 37, 528},
                    ScoreCase{"AllWateredInOvertime", 9, 9, 81, 0, 491},
                    ScoreCase{"TrackBarMovedToFiveDuringTheGame", 5, 9, 40, 37, 80},
                    ScoreCase{"SmallFarmAllWatered", 5, 5, 25, 150, 2 * 25 + 155},
                    ScoreCase{"AllButOne", 9, 9, 80, 37, 480},
                    ScoreCase{"TenOfAFiveByFive", 5, 5, 10, 150, 20}),
    [](const testing::TestParamInfo<ScoreCase>& info) { return info.param.name; });

TEST(Game, FullyWateredGameEarnsTheTimeLeftAndFive) {
  cGameScreen screen(8);
  screen.Start(kT0);
  screen.Tick(kT0 + 113);
  PlayAllCrosses(screen);
  EXPECT_EQ(screen.game->State(), GameState::Finished);
  EXPECT_EQ(screen.game->farm->CountWatered(), 81);
  EXPECT_EQ(screen.game->lblScore, 528);
}

TEST(Game, CountdownShowsTheSecondsLeft) {
  const std::pair<std::int64_t, int> elapsedToShown[] = {
      {0, 150}, {1, 149}, {113, 37}, {150, 0},
      {151, 0}, {400, 0}, {-5, 150},  // the clock was set back: never more than the full countdown
  };
  cGameScreen screen(2);
  screen.Tick(kT0 + 10);
  EXPECT_EQ(screen.game->lblTimeUsed, 0) << "no countdown before Start";
  screen.Start(kT0);
  for (auto [elapsed, shown] : elapsedToShown) {
    screen.Tick(kT0 + elapsed);
    EXPECT_EQ(screen.game->lblTimeUsed, shown) << elapsed;
  }
}

TEST(Game, CountdownFreezesAfterTheLastTile) {
  cGameScreen screen = SizedScreen(5);
  screen.Start(kT0);
  screen.Tick(kT0 + 20);
  PlayAllCrosses(screen);
  ASSERT_EQ(screen.game->State(), GameState::Finished);
  screen.Tick(kT0 + 60);
  EXPECT_EQ(screen.game->lblTimeUsed, 130);
  EXPECT_EQ(screen.game->lblScore, 185);  // SmallFarmAllWatered with 130 s left
}

TEST(Game, ResetInMidGameDiscardsItAndTakesTheSizeShown) {
  cGameScreen screen(4);
  screen.Start(kT0);
  screen.Tick(kT0 + 3);
  ASSERT_TRUE(screen.Place(CellCentre(4), CellCentre(1)));
  screen.TrackBar1Change(6);
  EXPECT_EQ(screen.game->farm->size, 9) << "the track bar alone changes nothing";
  screen.Reset();
  const cGame& game = *screen.game;
  EXPECT_EQ(game.State(), GameState::Ready);
  EXPECT_EQ(game.farm->size, 6);
  EXPECT_EQ(game.farm->CountWatered(), 1);
  EXPECT_EQ(std::pair(game.lblTimeUsed, game.lblScore), std::pair(0, 0));
  for (int i = 0; i < 36; ++i) EXPECT_TRUE(game.seq[i]->IsEmpty()) << i;
  cFarm fresh(6);
  fresh.PrepareSource();
  EXPECT_TRUE(SamePixels(screen.ImgFarm, [&](int x, int y) { return FarmPixel(fresh, x, y); }));
  EXPECT_TRUE(SamePixels(screen.ImgSeq, EmptySeqPixel));
  screen.Start(kT0 + 100);
  EXPECT_EQ(game.State(), GameState::Playing);
  EXPECT_EQ(game.seqIndex, 0);
  EXPECT_TRUE(game.seq[34]->Openings() >= 2 && game.seq[35]->IsEmpty());
}

TEST(Game, TrackBarRefusesSizesItCannotShow) {
  cGame game(1);
  EXPECT_THROW(game.TrackBar1Change(4), std::out_of_range);
  EXPECT_THROW(game.TrackBar1Change(10), std::out_of_range);
  EXPECT_EQ(game.lblSize, 9);
}

TEST(Game, SecondGameIsDealtFromWhereTheCoinStreamStands) {
  cGame game(77);
  cRandom reference(77);
  cSequence expected;
  PutBlankTiles(expected, kSequenceCapacity);
  for (int round = 0; round < 2; ++round) {
    game.Start(kT0);
    DealTiles(expected, 9, reference);
    for (int i = 0; i < 80; ++i) {
      const cBlock &got = *game.seq[i], &want = *expected[i];
      ASSERT_EQ(std::vector<int>({got.up, got.down, got.right, got.left}),
                std::vector<int>({want.up, want.down, want.right, want.left}))
          << "round " << round << " position " << i;
    }
    game.Reset();
  }
}

// A tile missing from the sequence is a fault of the program, reported as an
// exception; the game is left as it was, never half-started or half-placed.
TEST(Game, MissingTileFailsWithoutChangingTheGame) {
  cGame game(9);
  game.seq[10].reset();
  EXPECT_THROW(game.Start(kT0), std::logic_error);
  EXPECT_EQ(game.State(), GameState::Ready);

  PutBlankTiles(game.seq, kSequenceCapacity);
  game.Start(kT0);
  game.seq[0].reset();
  EXPECT_THROW(game.Place(CellAt(CellCentre(0), CellCentre(0))), std::logic_error);
  EXPECT_EQ(game.seqIndex, 0);
  EXPECT_TRUE(game.farm->block[0][0]->IsEmpty());
  EXPECT_EQ(game.State(), GameState::Playing);
}
