// Where the water stands and where a tile could take it: the questions a player asks of the farm.
// SPDX-License-Identifier: MIT
#pragma once

#include <bitset>
#include <optional>

#include "farm.h"
#include "game.h"

/// Which cells hold water, one bit a cell at row × N + column.
using cWaterMap = std::bitset<kMaxFarmSize * kMaxFarmSize>;

/// The watered cells of `farm` now.
cWaterMap WaterMap(const cFarm& farm);

/// Whether `tile` laid on the empty cell `cell` would take water at once: a
/// watered neighbour faces one of its openings.
bool JoinsWater(const cFarm& farm, const cBlock& tile, cGridCell cell);

/// The first empty cell after `from` in reading order (left to right, row by
/// row, back to the top after the last cell), `from` itself last; with `tile`,
/// only a cell where that tile would join the water. Nothing when none is left.
std::optional<cGridCell> NextEmptyCell(const cFarm& farm, cGridCell from,
                                       const cBlock* tile = nullptr);

/// The score the game would show if it ended now: the multiplier (the size
/// shown less 3) times the watered cells, and with every cell watered the
/// bonus of the seconds left plus 5.
int ScoreNow(const cGame& game);

/// The bonus part of ScoreNow: 0 unless every cell is watered.
int BonusNow(const cGame& game);

/// Where a jump takes the cursor from `from` while a game is on: the next empty
/// cell, `joining` the next where the current tile would take water. Nothing
/// when no game is on or no such cell is left.
std::optional<cGridCell> JumpTarget(const cGame& game, cGridCell from, bool joining);
