// The game as a picture of the window shows it, read back block by block.
// SPDX-License-Identifier: MIT
#include "shown_game.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "paint/board.h"

namespace pellandor::test {

namespace {

// Points of a block that its look decides: one inside the face, away from any
// ditch, and the middle of each edge, where an opening breaks the outline.
constexpr int kFaceProbe = 5;
constexpr int kMiddle = 29;
constexpr int kFarEdge = 58;

std::string Hex(TColor color) {
  std::ostringstream text;
  text << "0x" << std::hex << color;
  return text.str();
}

// Throws unless the face shows a dry or a watered block.
cBlock ReadBlock(const Picture& window, int x, int y, const std::string& where) {
  cBlock b;
  const TColor face = window.Pixel(x + kFaceProbe, y + kFaceProbe);
  if (face != kSoil && face != kGreen) {
    throw std::runtime_error(where + " shows no block: its face is " + Hex(face));
  }
  b.dry = face == kSoil ? 1 : 0;
  const TColor ditch = b.dry ? kDryDitch : kBlue;
  b.up = window.Pixel(x + kMiddle, y) == ditch;
  b.down = window.Pixel(x + kMiddle, y + kFarEdge) == ditch;
  b.left = window.Pixel(x, y + kMiddle) == ditch;
  b.right = window.Pixel(x + kFarEdge, y + kMiddle) == ditch;
  return b;
}

// The farm's cells run along the top row as far as its size; past them the image is white.
int ShownFarmSize(const Picture& window) {
  int size = 0;
  while (size < kMaxFarmSize && window.Pixel(kImgFarmLeft + kCellPixels * size + kFaceProbe,
                                             kImgFarmTop + kFaceProbe) != kWhite) {
    ++size;
  }
  if (size < kMinFarmSize) {
    throw std::runtime_error("the farm shows " + std::to_string(size) + " cells in its top row");
  }
  return size;
}

void ReadFarm(const Picture& window, cFarm& farm) {
  for (int column = 0; column < farm.size; ++column) {
    for (int row = 0; row < farm.size; ++row) {
      const std::string where =
          "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
      farm.block[column][row]->CopyFrom(ReadBlock(window, kImgFarmLeft + kCellPixels * column,
                                                  kImgFarmTop + kCellPixels * row, where));
    }
  }
}

// An empty slot is a plain square of soil; a tile has a black outline.
// The current tile stands at the right end of the strip.
bool ReadPreview(const Picture& window, cSequence& seq) {
  int tiles = 0;
  for (int position = 0; position < kPreviewSlots; ++position) {
    const int x = kImgSeqLeft + kCellPixels * (kPreviewSlots - 1 - position);
    const int y = kImgSeqTop + kPreviewTop;
    if (window.Pixel(x, y) == kSoil) continue;
    seq[position]->CopyFrom(
        ReadBlock(window, x, y, "preview position " + std::to_string(position)));
    ++tiles;
  }
  if (tiles != 0 && tiles != kPreviewSlots) {
    throw std::runtime_error("the preview shows " + std::to_string(tiles) + " tiles of four");
  }
  return tiles == kPreviewSlots;
}

// The farm image's top-left corner: its black frame runs right and down from
// it, the first cell's face lies just inside, and the frame's top row ends at
// the image's last column but one, which is white. Openings may break the
// frame further on, never this close to the corner.
constexpr int kCornerRun = 20;

bool FarmCornerAt(const Picture& screen, int x, int y) {
  if (!screen.Contains(x + kFarmImagePixels - 1, y + kCornerRun)) return false;
  for (int i = 0; i < kCornerRun; ++i) {
    if (screen.Pixel(x + i, y) != kBlack || screen.Pixel(x, y + i) != kBlack) return false;
  }
  const TColor face = screen.Pixel(x + 1, y + 1);
  return (face == kSoil || face == kGreen) && screen.Pixel(x + kFarmImagePixels - 2, y) == kBlack &&
         screen.Pixel(x + kFarmImagePixels - 1, y) == kWhite;
}

}  // namespace

std::optional<std::pair<int, int>> FindClientArea(const Picture& screen) {
  for (int top = 0; top + kClientHeight <= screen.Height(); ++top) {
    for (int left = 0; left + kClientWidth <= screen.Width(); ++left) {
      if (FarmCornerAt(screen, left + kImgFarmLeft, top + kImgFarmTop)) return std::pair(left, top);
    }
  }
  return std::nullopt;
}

Picture ClientArea(const Picture& shot) {
  if (shot.Width() == kClientWidth && shot.Height() == kClientHeight) return shot;
  const auto corner = FindClientArea(shot);
  if (!corner) throw std::runtime_error("the screen shows no farm");
  return Crop(shot, corner->first, corner->second, kClientWidth, kClientHeight);
}

cGame ReadShownGame(const Picture& window) {
  if (window.Width() < kClientWidth || window.Height() < kClientHeight) {
    throw std::runtime_error("the picture is smaller than the window");
  }
  cGame game(0);
  game.farm = std::make_unique<cFarm>(ShownFarmSize(window));
  ReadFarm(window, *game.farm);
  game.button1Enabled = !ReadPreview(window, game.seq);
  return game;
}

void PaintShownGame(const cGame& game, cCanvas& imgFarm, cCanvas& imgSeq) {
  InitBoard(*game.farm, imgFarm, imgSeq);
  if (game.State() == GameState::Playing) Redraw(game, imgFarm, imgSeq);
}

}  // namespace pellandor::test
