// What a screen reader says about the farm's cells and about the tiles waiting to be laid.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "model/game.h"

/// The openings in the order players name them, e.g. "上、下、右"; empty for none.
QString OpeningsText(const cBlock& block);

/// The cell's place, what lies there and whether the water reaches it, e.g.
/// "第3列第2行：水渠，开口朝上、右，已灌溉".
QString DescribeCell(const cFarm& farm, int column, int row);

/// The current tile and those after it, as the preview strip shows them.
QString DescribeTiles(const cGame& game);

/// What a placement did, for the cell under the cursor: the tile laid, how many
/// cells the water reaches now, and the tile that comes next, or after the
/// last tile the end of the game (DescribeEndOnFarm).
QString DescribePlacement(const cGame& game, int column, int row);

/// The end of a game: the score and how many cells the water reached.
QString DescribeEnd(const cGame& game);

/// The end as the farm tells it, with how to go on from there: Shift+Tab to 重设农地, Space.
QString DescribeEndOnFarm(const cGame& game);

/// What the farm says when it takes the focus or T is pressed: the tiles to
/// lay while a game runs, the end once it is over.
QString DescribeTilesToLay(const cGame& game);
