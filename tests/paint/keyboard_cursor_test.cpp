// The keyboard's rules on the farm: where the cursor goes, and which cell a key lays on.
// SPDX-License-Identifier: MIT
#include "paint/keyboard_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/farm.h"

namespace {

std::pair<int, int> At(const cCursor& cursor) { return {cursor.cell.column, cursor.cell.row}; }

cCursor HomeOn(int size) {
  cCursor cursor;
  cursor.Home(cFarm(size));
  return cursor;
}

}  // namespace

TEST(KeyboardCursor, StartsJustBelowTheSourceOfEveryFarmSize) {
  const struct {
    int size;
    std::pair<int, int> cell;
  } cases[] = {{5, {2, 1}}, {6, {3, 1}}, {7, {3, 1}}, {8, {4, 1}}, {9, {4, 1}}};
  for (const auto& c : cases) EXPECT_EQ(At(HomeOn(c.size)), c.cell) << c.size;
}

// Each row: the keys pressed from just below the source of a 5 × 5 farm, and where the cursor ends.
TEST(KeyboardCursor, ArrowsStepOneCellAndStopAtTheEdges) {
  using enum FarmKey;
  const struct {
    const char* what;
    std::vector<FarmKey> keys;
    std::pair<int, int> cell;
  } cases[] = {
      {"one step each way", {Left, Down, Right, Up}, {2, 1}},
      {"up onto the source's row, and no further", {Up, Up, Up}, {2, 0}},
      {"past the left edge", {Left, Left, Left, Left}, {0, 1}},
      {"into the far corner", {Right, Right, Right, Down, Down, Down, Down, Down}, {4, 4}},
  };
  for (const auto& c : cases) {
    cCursor cursor = HomeOn(5);
    for (FarmKey key : c.keys) EXPECT_FALSE(cursor.Press(key).has_value()) << c.what;
    EXPECT_EQ(At(cursor), c.cell) << c.what;
  }
}

TEST(KeyboardCursor, LayGivesTheCellUnderTheCursor) {
  cCursor cursor = HomeOn(9);
  cursor.Press(FarmKey::Right);
  const auto cell = cursor.Press(FarmKey::Lay);
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(std::pair(cell->column, cell->row), std::pair(5, 1));
  EXPECT_EQ(At(cursor), std::pair(5, 1)) << "laying leaves the cursor where it is";
}

// After a mouse Start the cursor waits out of sight: a key shows it before anything is laid.
TEST(KeyboardCursor, TheFirstKeyOnAHiddenCursorShowsItAndLaysNothing) {
  cCursor cursor = HomeOn(9);
  cursor.shown = false;
  EXPECT_FALSE(cursor.Press(FarmKey::Lay).has_value());
  EXPECT_TRUE(cursor.shown);
  EXPECT_EQ(At(cursor), std::pair(4, 1));
  EXPECT_TRUE(cursor.Press(FarmKey::Lay).has_value()) << "the second press lays";

  cursor.shown = false;
  cursor.Press(FarmKey::Down);
  EXPECT_TRUE(cursor.shown);
  EXPECT_EQ(At(cursor), std::pair(4, 1)) << "an arrow on a hidden cursor only shows it";
  cursor.Press(FarmKey::Down);
  EXPECT_EQ(At(cursor), std::pair(4, 2)) << "the next arrow moves it";
}

TEST(KeyboardCursor, WithNoFarmNoKeyDoesAnything) {
  cCursor cursor;
  EXPECT_FALSE(cursor.Press(FarmKey::Lay).has_value());
  cursor.Press(FarmKey::Right);
  EXPECT_EQ(At(cursor), std::pair(0, 0));
}

TEST(KeyboardCursor, ASmallerFarmBringsTheCursorToItsEdgeAndAResetUnderItsSource) {
  cCursor cursor = HomeOn(9);
  for (int i = 0; i < 8; ++i) cursor.Press(FarmKey::Right), cursor.Press(FarmKey::Down);
  ASSERT_EQ(At(cursor), std::pair(8, 8));
  cursor.Fit(5);
  EXPECT_EQ(At(cursor), std::pair(4, 4)) << "the corner of the smaller farm";
  cursor.Fit(7);
  EXPECT_EQ(At(cursor), std::pair(4, 4)) << "a larger farm leaves it where it is";
  cursor.Home(cFarm(5));
  EXPECT_EQ(At(cursor), std::pair(2, 1));
}

// A tile laid by the mouse brings the cursor to its cell, for a screen reader's sake.
TEST(KeyboardCursor, GoesToACellOrTheEdgeNearestToIt) {
  const struct {
    cGridCell to;
    std::pair<int, int> cell;
  } cases[] = {{{3, 4}, {3, 4}}, {{0, 0}, {0, 0}}, {{7, 2}, {4, 2}}, {{-1, 9}, {0, 4}}};
  for (const auto& c : cases) {
    cCursor cursor = HomeOn(5);
    cursor.MoveTo(c.to);
    EXPECT_EQ(At(cursor), c.cell) << c.to.column << "," << c.to.row;
  }
}

// The edge stops an arrow; the player hears so, but only of a shown cursor's real bump.
TEST(KeyboardCursor, AnArrowBumpsOnlyAtTheEdgeItPointsTo) {
  using enum FarmKey;
  const struct {
    cGridCell at;
    std::vector<FarmKey> bumping;
  } cases[] = {{{0, 0}, {Left, Up}}, {{4, 4}, {Right, Down}}, {{2, 2}, {}}, {{0, 4}, {Left, Down}}};
  for (const auto& c : cases) {
    cCursor cursor = HomeOn(5);
    cursor.MoveTo(c.at);
    for (FarmKey key : {Left, Right, Up, Down, Lay, JumpJoin}) {
      const bool bumps = std::find(c.bumping.begin(), c.bumping.end(), key) != c.bumping.end();
      EXPECT_EQ(cursor.Bumps(key), bumps) << c.at.column << "," << c.at.row;
    }
    cursor.shown = false;
    EXPECT_FALSE(cursor.Bumps(Left) || cursor.Bumps(Up) || cursor.Bumps(Right))
        << "a hidden cursor only shows";
  }
  EXPECT_FALSE(cCursor().Bumps(Left)) << "no farm, no edge";
}

TEST(KeyboardCursor, QuestionLettersAreTheSameInEitherCaseAndMoveNothing) {
  using enum FarmKey;
  const std::pair<char, FarmKey> letters[] = {{'t', Tiles},    {'s', TimeScore},
                                              {'w', Summary},  {'n', Neighbours},
                                              {'j', JumpJoin}, {'e', JumpEmpty}};
  for (const auto& [letter, key] : letters) {
    EXPECT_EQ(FarmLetter(letter), key) << letter;
    EXPECT_EQ(FarmLetter(static_cast<char>(letter - 'a' + 'A')), key) << letter;
    EXPECT_TRUE(IsQuestion(key));
    cCursor cursor = HomeOn(5);
    EXPECT_FALSE(cursor.Press(key).has_value());
    EXPECT_EQ(At(cursor), std::pair(2, 1)) << letter;
  }
  for (char letter : {'a', 'q', 'x', 'Z'}) EXPECT_FALSE(FarmLetter(letter).has_value()) << letter;
  for (FarmKey key : {Left, Right, Up, Down, Lay}) EXPECT_FALSE(IsQuestion(key));
}
