// A raster image that keeps its pixels, painted with a pen and a brush.
// SPDX-License-Identifier: MIT
#include "canvas.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "pixel_runs.h"

using pixel_runs::FillPixels;

namespace {

// The ratio comes from the screen (and the user's scale setting): refused before any
// edge is worked out from it, so no edge can overflow.
double CheckedRatio(double ratio) {
  constexpr double kMaxRatio = 16;
  if (!(ratio > 0 && ratio <= kMaxRatio)) {
    throw std::invalid_argument("a canvas needs a ratio above 0 and at most 16");
  }
  return ratio;
}

}  // namespace

cCanvas::cCanvas(int width, int height, double ratio)
    : width(width),
      height(height),
      ratio(CheckedRatio(ratio)),
      pixelsWide(DeviceEdge(width, ratio)),
      pixelsHigh(DeviceEdge(height, ratio)) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a canvas needs a positive size");
  pixels.assign(static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh),
                PixelOf(kWhite));
}

// At one to one, the common case, the edges are used as they come.
void cCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (ratio == 1) return DevicePixelRectangle(left, top, right, bottom);
  DevicePixelRectangle(DeviceEdge(left, ratio), DeviceEdge(top, ratio), DeviceEdge(right, ratio),
                       DeviceEdge(bottom, ratio));
}

// The hot path of every repaint: clipped once, then row by row, the outline's
// rows in the pen, the others pen, brush, pen.
void cCanvas::DevicePixelRectangle(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  const TPixel pen = PixelOf(penColor);
  const TPixel brush = PixelOf(brushColor);
  const int fromColumn = std::max(left, 0);
  const int toColumn = std::min(right, pixelsWide);
  const int fromRow = std::max(top, 0);
  const int toRow = std::min(bottom, pixelsHigh);
  if (fromColumn >= toColumn || fromRow >= toRow) return;
  const int lastRow = bottom - 1;
  const int lastColumn = right - 1;
  const bool leftShown = left >= 0;
  const bool rightShown = lastColumn > left && lastColumn < pixelsWide;
  TPixel* const brushFrom = pixels.data() + std::max(left + 1, 0);
  const std::ptrdiff_t brushWidth = std::min(lastColumn, pixelsWide) - std::max(left + 1, 0);
  for (int y = fromRow; y < toRow; ++y) {
    TPixel* const row = pixels.data() + Index(0, y);
    if (y == top || y == lastRow || pen == brush) {
      FillPixels(row + fromColumn, row + toColumn, pen);
      continue;
    }
    if (leftShown) row[left] = pen;
    if (brushWidth > 0) {
      TPixel* const from = brushFrom + (row - pixels.data());
      FillPixels(from, from + brushWidth, brush);
    }
    if (rightShown) row[lastColumn] = pen;
  }
}

// The whole image is one run of pixels, long enough for the C library's own writers:
// memset when the pixel's four bytes are alike (white is), wmemset's four-byte pattern
// otherwise, where wchar_t is a pixel's size.
void cCanvas::Fill(TColor color) {
  const TPixel pixel = PixelOf(color);
  const auto byte = static_cast<unsigned char>(pixel & 0xFF);
  if (pixel == byte * 0x01010101U) {
    std::memset(pixels.data(), byte, pixels.size() * sizeof(TPixel));
  } else if constexpr (sizeof(wchar_t) == sizeof(TPixel)) {
    std::wmemset(reinterpret_cast<wchar_t*>(pixels.data()), static_cast<wchar_t>(pixel),
                 pixels.size());
  } else {
    FillPixels(pixels.data(), pixels.data() + pixels.size(), pixel);
  }
}
