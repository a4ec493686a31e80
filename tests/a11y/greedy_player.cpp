// The sighted player beside the blind one: the same greedy choice, made from the board itself.
// SPDX-License-Identifier: MIT
// Usage: pellandor_greedy_player SEED SIZE...
// Plays one game a size, in order, as the real window deals them from a start-up clock of
// SEED (a reset to the size, then Start, with the clock standing still): each tile on the
// next empty cell after the last one laid (reading order, from under the source) where it
// takes water, or failing that on the next empty cell. Prints a line a game:
//   SIZE SCORE WATERED PLACEMENTS
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "model/game.h"
#include "model/reach.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pellandor_greedy_player SEED SIZE...\n";
    return 2;
  }
  const std::int64_t seed = std::stoll(argv[1]);
  cGame game(seed);
  for (int arg = 2; arg < argc; ++arg) {
    game.TrackBar1Change(std::atoi(argv[arg]));
    game.Reset();
    game.Start(seed);
    game.Tick(seed);
    cGridCell cursor{game.farm->SourceColumn(), 1};
    int placements = 0;
    while (game.State() == GameState::Playing) {
      std::optional<cGridCell> to = JumpTarget(game, cursor, true);
      if (!to) to = JumpTarget(game, cursor, false);
      if (!to || !game.Place(*to)) {
        std::cerr << "no cell to lay on in a game that is not over\n";
        return 1;
      }
      cursor = *to;
      ++placements;
    }
    std::cout << game.farm->size << ' ' << game.lblScore << ' ' << game.farm->CountWatered() << ' '
              << placements << '\n';
  }
  return 0;
}
