// What the board must look like, pixel by pixel, worked out from the shapes of the blocks.
// SPDX-License-Identifier: MIT
// Nothing here follows the order of the painting, so a change to it cannot hide here too.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "model/block.h"
#include "model/farm.h"
#include "model/game.h"
#include "paint/canvas.h"
#include "pixel_compare.h"

namespace pellandor::test {

namespace detail {
inline bool In(int v, int from, int to) { return v >= from && v <= to; }
}  // namespace detail

/// The pixel at offset (ox, oy) in a block's 60 × 60 cell; `beneath` where the
/// block leaves the cell's last row and column untouched.
inline TColor BlockPixel(const cBlock& b, int ox, int oy, TColor beneath) {
  if (ox == 59 || oy == 59) return beneath;
  const bool across = detail::In(oy, 20, 38), along = detail::In(ox, 20, 38);
  const bool ditch = (b.up && along && oy <= 38) || (b.down && along && oy >= 20) ||
                     (b.right && across && ox >= 20) || (b.left && across && ox <= 38);
  if (ditch) return b.dry ? 0x96560E : 0xFF0000;
  if (ox == 0 || oy == 0 || ox == 58 || oy == 58) return 0x000000;
  return b.dry ? 0x1E5064 : 0x008000;
}

/// A preview slot with no tile: an outlined square of the spent colour.
inline TColor SpentPixel(int ox, int oy) {
  if (ox == 59 || oy == 59) return 0xFFFFFF;
  if (ox == 0 || oy == 0 || ox == 58 || oy == 58) return 0x000000;
  return 0x3F6060;
}

/// The farm image: a black frame 0 … 538 on white, and the N × N cells.
inline TColor FarmPixel(const cFarm& farm, int x, int y) {
  const int c = x / 60, r = y / 60;
  const bool frame = x <= 538 && y <= 538 && (x == 0 || y == 0 || x == 538 || y == 538);
  const TColor beneath = frame ? 0x000000 : 0xFFFFFF;
  if (c < farm.size && r < farm.size) return BlockPixel(*farm.block[c][r], x % 60, y % 60, beneath);
  return beneath;
}

/// The preview strip before Start: four soil squares with no outline, from
/// row 2 down, each leaving the last column of its slot white.
inline TColor EmptySeqPixel(int x, int y) {
  return x % 60 <= 58 && y >= 2 && y <= 60 ? 0x1E5064 : 0xFFFFFF;
}

/// The preview strip as `game` stands: empty while Start can be pressed, then
/// the current tile at the right end, the next three to its left, and spent
/// slots past the end of the tiles in use.
inline TColor SeqPixel(const cGame& game, int x, int y) {
  if (game.button1Enabled) return EmptySeqPixel(x, y);
  if (y < 2 || y > 61) return 0xFFFFFF;
  const int position = game.seqIndex + 3 - x / 60;
  if (position >= game.farm->size * game.farm->size) return SpentPixel(x % 60, y - 2);
  return BlockPixel(*game.seq[position], x % 60, y - 2, 0xFFFFFF);
}

/// Compares every pixel of `canvas` with `expected`; reports the first few differences.
inline testing::AssertionResult SamePixels(const cCanvas& canvas,
                                           const std::function<TColor(int, int)>& expected) {
  const PixelDifferences differences = ComparePixels(
      canvas.Width(), canvas.Height(), [&](int x, int y) { return canvas.Pixel(x, y); }, expected);
  if (differences.count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences.count << " pixels differ:" << differences.first;
}

}  // namespace pellandor::test
