// What a screen reader says about the farm's cells and about the tiles waiting to be laid.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "model/game.h"
#include "model/reach.h"

// Everything here is said, so it is short and its content comes first: what a
// cell holds before where it is, so a player who cuts the speech short keeps
// the content, and no phrase twice in one utterance.

/// The openings in the order players name them, e.g. "上、下、右"; empty for none.
QString OpeningsText(const cBlock& block);

/// A cell's place, column then row, e.g. "3列2行".
QString PlaceText(cGridCell cell);

/// What lies on the cell, whether the water reaches it, then its place, e.g.
/// "上、右，有水，3列2行"; an empty cell is "空，3列2行".
QString DescribeCell(const cFarm& farm, int column, int row);

/// The current tile and those after it, as the preview strip shows them.
QString DescribeTiles(const cGame& game);

/// What a placement on `cell` did, `before` being the water before it: the tile
/// laid, whether it took water and which other cells newly did, the watered
/// count, and the tile that comes next, or after the last tile the end of the
/// game (DescribeEndOnFarm).
QString DescribePlacement(const cGame& game, cGridCell cell, const cWaterMap& before);

/// The end of a game: watered of all cells, the score, and whether the bonus
/// came, and if not why not.
QString DescribeEnd(const cGame& game);

/// The end as the farm tells it, with how to go on from there: Shift+Tab to 重设农地, Space.
QString DescribeEndOnFarm(const cGame& game);

/// What the farm says when it takes the focus or T is pressed: the tiles to
/// lay while a game runs, the end once it is over.
QString DescribeTilesToLay(const cGame& game);

/// The time left and the score the game would give now.
QString DescribeTimeAndScore(const cGame& game);

/// Watered of all cells, the tiles left to lay, the time left.
QString DescribeSummary(const cGame& game);

/// The four cells around `cell`, up, down, left, right: the edge, empty, or
/// whether the ditch there opens toward `cell` and has water.
QString DescribeNeighbours(const cFarm& farm, cGridCell cell);

/// The countdown at `seconds` left, said when it passes one of its marks.
QString DescribeTimeMark(int seconds);

/// Why Space laid nothing on `cell`, in a word: the game is not on, the
/// source, or the cell is taken.
QString DescribeRefusal(const cGame& game, cGridCell cell);

/// An arrow that the farm's edge stopped.
QString DescribeEdge();

/// Where a jump brought the cursor, `cell`: the cell, after J (`joining`)
/// with 不接水 first where the current tile would take no water there (there
/// was no such cell, so J went to the next empty one). With no game on, why not.
QString DescribeJump(const cGame& game, cGridCell cell, bool joining);
