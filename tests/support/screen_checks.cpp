// What a picture of the window must show at each moment of a game, in words where it does not.
// SPDX-License-Identifier: MIT
#include "screen_checks.h"

#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>

#include "paint/board.h"
#include "shown_game.h"
#include "tests/support/connectivity.h"
#include "tests/support/farm_text.h"
#include "tests/support/pixel_compare.h"

namespace pellandor::test {

namespace {

constexpr int kReportedPixels = 3;

std::string Name(const Cell& cell) {
  return "cell (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")";
}

// Leaves `dry` out on purpose: laying a tile can water cells elsewhere, and those must still count
// as unchanged.
bool SameOpenings(const cBlock& a, const cBlock& b) {
  return a.up == b.up && a.down == b.down && a.right == b.right && a.left == b.left;
}

// Builds a block from each glyph's openings and returns the text of the first that matches, or "?"
// when none does. Water plays no part, so callers that care about it say so separately.
std::string GlyphOf(const cBlock& b) {
  for (const Glyph& g : kGlyphs) {
    cBlock shape;
    shape.up = g.up, shape.down = g.down, shape.right = g.right, shape.left = g.left;
    if (SameOpenings(shape, b)) return g.text;
  }
  return "?";
}

// Dereferences without a check, so the cell must lie on that game's farm.
const cBlock& At(const cGame& game, const Cell& cell) {
  return *game.farm->block[cell.first][cell.second];
}

std::vector<Cell> Cells(const cGame& game) {
  std::vector<Cell> cells;
  for (int column = 0; column < game.farm->size; ++column) {
    for (int row = 0; row < game.farm->size; ++row) cells.push_back({column, row});
  }
  return cells;
}

// Walks the canvas's own size and shifts each read of the window by `left` and `top`, so canvas
// pixel (0, 0) meets the image's corner. However many pixels differ, one problem is added.
void CompareImage(const Picture& window, int left, int top, const cCanvas& canvas,
                  const std::string& image, Problems& problems) {
  const PixelDifferences differences = ComparePixels(
      canvas.Width(), canvas.Height(),
      [&](int x, int y) { return window.Pixel(left + x, top + y); },
      [&](int x, int y) { return canvas.Pixel(x, y); }, kReportedPixels);
  if (differences.count > 0) {
    problems.push_back(image + ": pixels differing from its painting: " +
                       std::to_string(differences.count) + ", the first" + differences.first);
  }
}

// Both sides come from the same picture: `dry` was read from each face's colour, while the search
// follows the ditches read from the edges. A mismatch is reported in either direction.
void CheckWater(const cGame& shown, Problems& problems) {
  const auto reached = ReachableFromSource(*shown.farm);
  for (const Cell& cell : Cells(shown)) {
    const bool watered = At(shown, cell).dry == 0;
    if (watered == reached[cell.first][cell.second]) continue;
    problems.push_back(Name(cell) + (watered ? " is watered though no water reaches it"
                                             : " is dry though water reaches it"));
  }
}

// SameOpenings ignores water, so dryness is tested on its own; a source with the right ditches but
// no water is still a problem.
void CheckSource(const cGame& shown, Problems& problems) {
  cBlock source;
  source.up = source.down = 1;
  if (!SameOpenings(shown.farm->Source(), source) || shown.farm->Source().dry) {
    problems.push_back("the source shows " + GlyphOf(shown.farm->Source()) +
                       (shown.farm->Source().dry ? ", dry" : ""));
  }
}

// Outside Playing the slots were not read from the picture, so there is nothing to judge. Only the
// lower bound needs testing, as a block has just four sides to open.
void CheckPreview(const cGame& shown, Problems& problems) {
  if (shown.State() != GameState::Playing) return;
  for (int position = 0; position < kPreviewSlots; ++position) {
    const cBlock& tile = *shown.seq[position];
    const std::string name = "preview tile " + std::to_string(position);
    if (tile.Openings() < 2) problems.push_back(name + " has fewer than two openings");
    if (!tile.dry) problems.push_back(name + " is watered");
  }
}

// ReadShownGame derives the state from whether the preview holds tiles, which is why the message
// speaks of the preview. It words what was found, the opposite of the state expected.
void ExpectState(const cGame& game, GameState state, const std::string& when, Problems& problems) {
  if (game.State() == state) return;
  problems.push_back(when + (state == GameState::Playing ? " the preview shows no tiles"
                                                         : " the preview shows tiles"));
}

// Takes `laid` by value because the source, which nobody lays, is appended as one more cell that
// must be occupied.
void CheckOccupied(const cGame& shown, std::vector<Cell> laid, Problems& problems) {
  laid.push_back({shown.farm->SourceColumn(), 0});
  for (const Cell& cell : Cells(shown)) {
    const bool expected = std::find(laid.begin(), laid.end(), cell) != laid.end();
    const bool occupied = !At(shown, cell).IsEmpty();
    if (occupied == expected) continue;
    problems.push_back(Name(cell) + (expected ? " is empty" : " holds a tile nobody laid there"));
  }
}

}  // namespace

// Reading a block samples only a few of its pixels; painting the game read and comparing every
// pixel covers the rest. That shows only that the drawing fits the blocks, so the water, source
// and preview checks then judge the blocks themselves.
Problems CheckPicture(const Picture& window, const cGame& shown) {
  Problems problems;
  cCanvas imgFarm(kFarmImagePixels, kFarmImagePixels);
  cCanvas imgSeq(kSeqImageWidth, kSeqImageHeight);
  PaintShownGame(shown, imgFarm, imgSeq);
  CompareImage(window, kImgFarmLeft, kImgFarmTop, imgFarm, "the farm", problems);
  CompareImage(window, kImgSeqLeft, kImgSeqTop, imgSeq, "the preview", problems);
  CheckWater(shown, problems);
  CheckSource(shown, problems);
  CheckPreview(shown, problems);
  return problems;
}

Problems CheckStartup(const cGame& shown) {
  Problems problems;
  ExpectState(shown, GameState::Ready, "at start-up", problems);
  // With an empty list, the source is the only cell allowed to hold a ditch.
  CheckOccupied(shown, {}, problems);
  return problems;
}

Problems CheckStarted(const cGame& before, const cGame& shown) {
  Problems problems;
  ExpectState(shown, GameState::Playing, "after Start", problems);
  if (shown.farm->size != before.farm->size) problems.push_back("Start changed the farm's size");
  for (const Cell& cell : Cells(shown)) {
    if (!SameOpenings(At(before, cell), At(shown, cell))) {
      problems.push_back("Start changed " + Name(cell));
    }
  }
  return problems;
}

Problems CheckLaid(const cGame& before, const cGame& shown, const std::vector<Cell>& laid) {
  Problems problems;
  ExpectState(before, GameState::Playing, "before the placement", problems);
  ExpectState(shown, GameState::Playing, "after the placement", problems);
  // The steps below rely on all of this: `before.seq[0]` must be a tile read from the picture,
  // `laid.back()` needs an entry, and cells of one farm are looked up on the other.
  if (!problems.empty() || laid.empty() || shown.farm->size != before.farm->size) {
    problems.push_back("the placement cannot be followed");
    return problems;
  }
  CheckOccupied(shown, laid, problems);
  const cBlock& current = *before.seq[0];
  for (const Cell& cell : Cells(shown)) {
    // The newest cell is held against the tile that was current before the click, every other cell
    // against its own earlier content.
    const cBlock& expected = cell == laid.back() ? current : At(before, cell);
    if (!SameOpenings(At(shown, cell), expected)) {
      problems.push_back(Name(cell) + " holds " + GlyphOf(At(shown, cell)) + " instead of " +
                         GlyphOf(expected));
    }
  }
  // Stops one slot short: with four slots, positions 0 to 2 must now show what 1 to 3 showed. The
  // last slot's tile was not visible before, so nothing can be said about it.
  for (int position = 0; position + 1 < kPreviewSlots; ++position) {
    if (!SameOpenings(*shown.seq[position], *before.seq[position + 1])) {
      problems.push_back("preview tile " + std::to_string(position) + " is " +
                         GlyphOf(*shown.seq[position]) + ", not the " +
                         GlyphOf(*before.seq[position + 1]) + " that followed");
    }
  }
  return problems;
}

Problems CheckPage(const Picture& window, std::optional<TColor> background) {
  Problems problems;
  std::set<TColor> colours;
  int other = 0;
  for (int y = kWebBrowserTop; y < kWebBrowserTop + kWebBrowserHeight; ++y) {
    for (int x = kWebBrowserLeft; x < kWebBrowserLeft + kWebBrowserWidth; ++x) {
      colours.insert(window.Pixel(x, y));
      // Without a background the left side is false, so nothing is counted and the optional is not
      // read.
      other += background && window.Pixel(x, y) != *background;
    }
  }
  if (background && other > 0) {
    // Written as the page writes it, #RRGGBB.
    const TColor rgb = (*background & 0xFF) << 16 | (*background & 0xFF00) | *background >> 16;
    std::ostringstream text;
    // The count goes out before `std::hex` so that it stays decimal. The padding keeps leading
    // zeros: background 0xFF8000 becomes 0x0080FF and prints as 0080ff, not 80ff.
    text << "the web panel: " << other << " pixels are not the page's #" << std::hex << std::setw(6)
         << std::setfill('0') << rgb;
    problems.push_back(text.str());
  }
  // Two distinct colours are enough to pass, so a page of one plain colour can only be recognised
  // by giving its background.
  if (!background && colours.size() < 2) problems.push_back("the web panel shows no page");
  return problems;
}

}  // namespace pellandor::test
