// A player who lays the current tile where the water can take it further.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "model/game.h"
#include "screen_checks.h"

namespace pellandor::test {

/// An empty cell where the current tile meets a watered neighbour's opening,
/// the one where most of its other openings face empty cells; failing that,
/// the empty cell nearest the bottom-right corner, out of the water's way.
/// Nothing when the game is not Playing or the farm is full.
std::optional<Cell> PickCell(const cGame& game);

}  // namespace pellandor::test
