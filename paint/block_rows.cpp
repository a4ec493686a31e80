// Blocks painted row by row: the pixels of their rectangles, each pixel written once.
// SPDX-License-Identifier: MIT
#include "block_rows.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "cell_pixels.h"
#include "pixel_runs.h"

using pixel_runs::FillPixels;

namespace {

// A block's rectangles, as DrawBlock lays them, need these four edges on each axis.
constexpr int kDitchFrom = 20;
constexpr int kDitchTo = 39;
constexpr int kFace = 59;

// On one axis, in device pixels: where the face and the ditch's band begin and end.
struct Edges {
  int face, band, bandEnd, faceEnd;
};

Edges EdgesAt(int at, double ratio) {
  return {DeviceEdge(at, ratio), DeviceEdge(at + kDitchFrom, ratio),
          DeviceEdge(at + kDitchTo, ratio), DeviceEdge(at + kFace, ratio)};
}

// What the rectangles leave on one device row of a block.
struct RowKind {
  bool outline;   // the face's top or bottom row: all pen
  bool vertical;  // an up or down arm crosses this row
  bool band;      // the row lies in the band of the left and right arms
};

RowKind KindOf(const cBlock& b, const Edges& down, int y) {
  const bool band = y >= down.band && y < down.bandEnd;
  return {y == down.face || y == down.faceEnd - 1,
          (b.up && y < down.bandEnd) || (b.down && y >= down.band), band};
}

// One block's part of a row, from its face's left edge: the face's outline row or its
// pen-brush-pen row, then the ditch's arms over it.
void BuildRow(TPixel* at, const cBlock& b, const Edges& across, RowKind kind) {
  const TPixel pen = PixelOf(kBlack);
  const TPixel ditch = PixelOf(b.dry ? kDryDitch : kBlue);
  const int width = across.faceEnd - across.face;
  if (kind.outline) {
    FillPixels(at, at + width, pen);
  } else {
    FillPixels(at, at + width, PixelOf(b.dry ? kSoil : kGreen));
    at[0] = at[width - 1] = pen;
  }
  const int band = across.band - across.face;
  const int bandEnd = across.bandEnd - across.face;
  if (kind.vertical) FillPixels(at + band, at + bandEnd, ditch);
  if (kind.band && b.right) FillPixels(at + band, at + width, ditch);
  if (kind.band && b.left) FillPixels(at, at + bandEnd, ditch);
}

// The device rows where some rectangle of a block at `down` begins or ends: between two of
// them every row of the block is alike.
std::array<int, 6> RowStarts(const Edges& down) {
  std::array<int, 6> starts{down.face,    down.face + 1,    down.band,
                            down.bandEnd, down.faceEnd - 1, down.faceEnd};
  for (int& start : starts) start = std::clamp(start, down.face, down.faceEnd);
  std::sort(starts.begin(), starts.end());
  return starts;
}

// Copies each face's part of `row` down the device rows first … last − 1, leaving the
// pixels between the faces as they are.
void CopyFaces(const std::vector<Edges>& across, int from, cCanvas& image, int first, int last,
               const std::vector<TPixel>& row) {
  for (int line = first; line < last; ++line) {
    TPixel* const target = image.DeviceRow(line);
    for (const Edges& face : across) {
      std::copy(row.data() + (face.face - from), row.data() + (face.faceEnd - from),
                target + face.face);
    }
  }
}

}  // namespace

// Each kind of row is worked out once for all the blocks and copied down its run, one copy
// per face: a row of blocks is a few hundred copies instead of thousands of short fills,
// each face overdrawn by up to four arms. The pixels between two faces are never written.
bool PaintBlockRow(const cBlock* const* blocks, int count, cCanvas& image, int x, int y) {
  if (count <= 0) return true;
  const double ratio = image.Ratio();
  const Edges down = EdgesAt(y, ratio);
  std::vector<Edges> across(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) across[i] = EdgesAt(x + i * kCellPixels, ratio);
  const int from = across.front().face;
  const int to = across.back().faceEnd;
  if (from < 0 || down.face < 0 || to > image.PixelsWide() || down.faceEnd > image.PixelsHigh()) {
    return false;
  }
  image.penColor = image.brushColor = blocks[count - 1]->dry ? kDryDitch : kBlue;
  if (from >= to || down.face >= down.faceEnd) return true;
  std::vector<TPixel> row(static_cast<std::size_t>(to - from));
  const std::array<int, 6> starts = RowStarts(down);
  for (auto start = starts.begin(); std::next(start) != starts.end(); ++start) {
    const int end = *std::next(start);
    if (*start == end) continue;
    for (int i = 0; i < count; ++i) {
      if (across[i].face < across[i].faceEnd) {
        BuildRow(row.data() + (across[i].face - from), *blocks[i], across[i],
                 KindOf(*blocks[i], down, *start));
      }
    }
    CopyFaces(across, from, image, *start, end, row);
  }
  return true;
}
