// Where the water stands and where a tile could take it: the questions a player asks of the farm.
// SPDX-License-Identifier: MIT
#include "reach.h"

cWaterMap WaterMap(const cFarm& farm) {
  cWaterMap map;
  for (int column = 0; column < farm.size; ++column) {
    for (int row = 0; row < farm.size; ++row) {
      if (farm.block[column][row]->dry == 0) map.set(row * farm.size + column);
    }
  }
  return map;
}

bool JoinsWater(const cFarm& farm, const cBlock& tile, cGridCell cell) {
  for (const cSide& side : kSides) {
    const int column = cell.column + side.dc, row = cell.row + side.dr;
    if (!farm.Contains(column, row)) continue;
    const cBlock& next = *farm.block[column][row];
    if (next.dry == 0 && FaceEachOther(tile, side, next)) return true;
  }
  return false;
}

std::optional<cGridCell> NextEmptyCell(const cFarm& farm, cGridCell from, const cBlock* tile) {
  const int cells = farm.size * farm.size;
  const int start = from.row * farm.size + from.column;
  for (int step = 1; step <= cells; ++step) {
    const int index = (start + step) % cells;
    const cGridCell cell{index % farm.size, index / farm.size};
    if (!farm.block[cell.column][cell.row]->IsEmpty()) continue;
    if (tile && !JoinsWater(farm, *tile, cell)) continue;
    return cell;
  }
  return std::nullopt;
}

int BonusNow(const cGame& game) {
  const int multiplier = game.lblSize - 3;
  const int cells = game.farm->size * game.farm->size;
  // With a multiplier of at least 2 this holds exactly when every cell is watered.
  return multiplier * cells == multiplier * game.farm->CountWatered() ? game.lblTimeUsed + 5 : 0;
}

int ScoreNow(const cGame& game) {
  return (game.lblSize - 3) * game.farm->CountWatered() + BonusNow(game);
}

std::optional<cGridCell> JumpTarget(const cGame& game, cGridCell from, bool joining) {
  if (game.State() != GameState::Playing || !game.seq[game.seqIndex]) return std::nullopt;
  return NextEmptyCell(*game.farm, from, joining ? game.seq[game.seqIndex].get() : nullptr);
}
