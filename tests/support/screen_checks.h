// What a picture of the window must show at each moment of a game, in words where it does not.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/game.h"
#include "paint/colors.h"
#include "picture.h"

namespace pellandor::test {

/// A farm cell as (column, row).
using Cell = std::pair<int, int>;
/// Everything found wrong, one sentence each; empty when all is right.
using Problems = std::vector<std::string>;

/// A picture on its own, with the game read from it: both images are exactly
/// the game's painting of the blocks read, the watered cells are exactly those
/// the source's water reaches, the source opens up and down only, and each
/// tile in the preview is a dealt one (two to four openings) and dry.
Problems CheckPicture(const Picture& window, const cGame& shown);

/// Right after start-up: nothing laid, the preview's slots empty.
Problems CheckStartup(const cGame& shown);

/// Right after Start: the farm as it was, four tiles dealt.
Problems CheckStarted(const cGame& before, const cGame& shown);

/// After a placement, `laid` listing every cell clicked so far, the last one
/// just now: exactly those cells and the source hold tiles, the last holds
/// what was the current tile, the others hold what they held, and the
/// preview has moved on by one tile.
Problems CheckLaid(const cGame& before, const cGame& shown, const std::vector<Cell>& laid);

/// The web panel shows a page: something drawn there, not one plain colour as
/// the panel is before its page arrives. With `background`, a page of that one
/// colour: every pixel of the panel is it.
Problems CheckPage(const Picture& window, std::optional<TColor> background);

}  // namespace pellandor::test
