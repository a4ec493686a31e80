// A player who lays the current tile where the water can take it further.
// SPDX-License-Identifier: MIT
#include "player.h"

namespace pellandor::test {

namespace {

// -1 when the tile would stay dry here; otherwise how many of its openings
// lead on into empty cells.
int Promise(const cFarm& farm, const cBlock& tile, int column, int row) {
  bool watered = false;
  int onward = 0;
  for (const cSide& side : kSides) {
    if (!(tile.*side.out)) continue;
    const int c = column + side.dc, r = row + side.dr;
    if (!farm.Contains(c, r)) continue;
    const cBlock& neighbour = *farm.block[c][r];
    if (neighbour.IsEmpty()) ++onward;
    if (!neighbour.dry && FaceEachOther(tile, side, neighbour)) watered = true;
  }
  return watered ? onward : -1;
}

}  // namespace

std::optional<Cell> PickCell(const cGame& game) {
  if (game.State() != GameState::Playing) return std::nullopt;
  const cFarm& farm = *game.farm;
  const cBlock& tile = *game.seq[game.seqIndex];
  std::optional<Cell> best, aside;
  int bestPromise = -1;
  for (int row = 0; row < farm.size; ++row) {
    for (int column = 0; column < farm.size; ++column) {
      if (!farm.block[column][row]->IsEmpty()) continue;
      aside = Cell{column, row};
      const int promise = Promise(farm, tile, column, row);
      if (promise > bestPromise) {
        bestPromise = promise;
        best = aside;
      }
    }
  }
  return best ? best : aside;
}

}  // namespace pellandor::test
