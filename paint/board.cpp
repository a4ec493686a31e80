// Painting of the farm and of the preview strip, rectangle by rectangle.
// SPDX-License-Identifier: MIT
#include "board.h"

#include <array>

#include "block_rows.h"

namespace {

constexpr int kFace = kCellPixels - 1;  // 59: the face leaves one pixel between cells
constexpr int kDitchFrom = 20;          // the ditch is the band 20 … 38 of a block
constexpr int kDitchTo = 39;

}  // namespace

// The rectangles below say what a block looks like; PaintBlockRow paints the same pixels
// faster, and they clip a block that lies partly outside the image.
void DrawBlock(const cBlock& b, cCanvas& image, int x, int y) {
  const cBlock* const one = &b;
  if (PaintBlockRow(&one, 1, image, x, y)) return;
  image.penColor = kBlack;
  image.brushColor = b.dry ? kSoil : kGreen;
  image.Rectangle(x, y, x + kFace, y + kFace);
  image.penColor = image.brushColor = b.dry ? kDryDitch : kBlue;
  if (b.up) image.Rectangle(x + kDitchFrom, y, x + kDitchTo, y + kDitchTo);
  if (b.down) image.Rectangle(x + kDitchFrom, y + kDitchFrom, x + kDitchTo, y + kFace);
  if (b.right) image.Rectangle(x + kDitchFrom, y + kDitchFrom, x + kFace, y + kDitchTo);
  if (b.left) image.Rectangle(x, y + kDitchFrom, x + kDitchTo, y + kDitchTo);
}

void DrawSpentSlot(cCanvas& image, int x, int y) {
  image.penColor = kBlack;
  image.brushColor = kSpent;
  image.Rectangle(x, y, x + kFace, y + kFace);
}

void InitBoard(const cFarm& farm, cCanvas& imgFarm, cCanvas& imgSeq) {
  imgFarm.penColor = kBlack;
  imgFarm.brushColor = kWhite;
  imgFarm.Rectangle(0, 0, kFarmImagePixels - 1, kFarmImagePixels - 1);
  imgFarm.brushColor = kSoil;
  for (int column = 0; column < farm.size; ++column) {
    for (int row = 0; row < farm.size; ++row) {
      const int x = kCellPixels * column;
      const int y = kCellPixels * row;
      imgFarm.Rectangle(x, y, x + kFace, y + kFace);
    }
  }
  imgSeq.penColor = imgSeq.brushColor = kSoil;
  for (int slot = 0; slot < kPreviewSlots; ++slot) {
    const int x = kCellPixels * slot;
    imgSeq.Rectangle(x, kPreviewTop, x + kFace, kPreviewTop + kFace);
  }
  DrawBlock(farm.Source(), imgFarm, kCellPixels * farm.SourceColumn(), 0);
}

// The current tile stands at the right end of the strip, later ones to its left. The farm
// is painted a row of cells at a time; no two cells overlap, so that gives the pixels
// painting them column by column gives.
void Redraw(const cGame& game, cCanvas& imgFarm, cCanvas& imgSeq) {
  const cFarm& farm = *game.farm;
  const int inUse = farm.size * farm.size;
  for (int slot = 0; slot < kPreviewSlots; ++slot) {
    const int position = game.seqIndex + slot;
    const int x = (kPreviewSlots - 1 - slot) * kCellPixels;
    if (position < inUse) {
      DrawBlock(*game.seq[position], imgSeq, x, kPreviewTop);
    } else {
      DrawSpentSlot(imgSeq, x, kPreviewTop);
    }
  }
  for (int row = 0; row < farm.size; ++row) {
    std::array<const cBlock*, kMaxFarmSize> blocks;
    for (int column = 0; column < farm.size; ++column)
      blocks[column] = farm.block[column][row].get();
    if (PaintBlockRow(blocks.data(), farm.size, imgFarm, 0, kCellPixels * row)) continue;
    for (int column = 0; column < farm.size; ++column) {
      DrawBlock(*blocks[column], imgFarm, kCellPixels * column, kCellPixels * row);
    }
  }
}
