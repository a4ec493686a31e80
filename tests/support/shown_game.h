// The game as a picture of the window shows it, read back block by block.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <utility>

#include "model/game.h"
#include "paint/canvas.h"
#include "picture.h"
#include "ui/window_geometry.h"

namespace pellandor::test {

// The window's client area and where it shows the farm and the preview strip.
constexpr int kClientWidth = kClientPlace.width;
constexpr int kClientHeight = kClientPlace.height;
constexpr int kImgFarmLeft = kImgFarmPlace.left;
constexpr int kImgFarmTop = kImgFarmPlace.top;
constexpr int kImgSeqLeft = kImgSeqPlace.left;
constexpr int kImgSeqTop = kImgSeqPlace.top;
constexpr int kWebBrowserLeft = kWebBrowser1Place.left;
constexpr int kWebBrowserTop = kWebBrowser1Place.top;
constexpr int kWebBrowserWidth = kWebBrowser1Place.width;
constexpr int kWebBrowserHeight = kWebBrowser1Place.height;

/// Where a picture of the whole screen shows the window's client area: its
/// top-left corner, found by the farm image's frame. Nothing when the farm
/// is nowhere to be seen.
std::optional<std::pair<int, int>> FindClientArea(const Picture& screen);

/// The client area of `shot`: the shot itself when it is just that size, as
/// a photograph of the window is; otherwise the part of a whole screen that
/// FindClientArea finds. Throws std::runtime_error when there is none.
Picture ClientArea(const Picture& shot);

/// Reads the farm and the preview strip from a picture of the client area.
/// While the strip shows its empty slots the game that comes back is Ready;
/// once it shows tiles they are the tiles at positions 0 … 3, the current one
/// first, and the game is Playing. Only what a block's look decides is read:
/// its openings and whether it is watered. Throws std::runtime_error naming
/// the first cell or slot that shows no block.
cGame ReadShownGame(const Picture& window);

/// Paints the two images as the game shows `game`: the empty board, and once
/// it is Playing every cell and the four tiles from the current one on.
void PaintShownGame(const cGame& game, cCanvas& imgFarm, cCanvas& imgSeq);

}  // namespace pellandor::test
