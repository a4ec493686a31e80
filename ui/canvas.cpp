// A raster image that keeps its pixels, painted with a pen and a brush.
#include "canvas.h"

#include <algorithm>
#include <stdexcept>

cCanvas::cCanvas(int width, int height) : width(width), height(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a canvas needs a positive size");
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), clWhite);
}

void cCanvas::FillSpan(int y, int from, int to, TColor color) {
  if (y < 0 || y >= height) return;
  from = std::max(from, 0);
  to = std::min(to, width);
  if (from >= to) return;
  std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(Index(from, y)), to - from, color);
}

// Row by row, each row at most three spans; the hot path of every repaint.
void cCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  const int lastRow = bottom - 1;
  const int lastColumn = right - 1;
  FillSpan(top, left, right, penColor);
  for (int y = std::max(top + 1, 0); y < std::min(lastRow, height); ++y) {
    if (penColor == brushColor) {
      FillSpan(y, left, right, penColor);
      continue;
    }
    FillSpan(y, left, left + 1, penColor);
    FillSpan(y, left + 1, lastColumn, brushColor);
    if (lastColumn > left) FillSpan(y, lastColumn, right, penColor);
  }
  if (lastRow > top) FillSpan(lastRow, left, right, penColor);
}

void cCanvas::Fill(TColor color) { std::fill(pixels.begin(), pixels.end(), color); }
