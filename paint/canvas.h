// A raster image that keeps its pixels, painted with a pen and a brush.
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "colors.h"

/// Where an edge at `edge` lies on a screen of `ratio` device pixels to the
/// pixel; edges shared by two rectangles stay shared.
inline int DeviceEdge(int edge, double ratio) {
  if (ratio == 1) return edge;  // the common screen, without a call to the maths library
  return static_cast<int>(std::lround(edge * ratio));
}

/// Pixel rule: Rectangle(left, top, right, bottom) covers the columns
/// left … right − 1 and the rows top … bottom − 1; the right and bottom edges
/// are excluded. The outermost ring of those pixels takes the pen colour, the
/// inside the brush colour. Parts outside the image are clipped.
///
/// A canvas made for a screen of `ratio` device pixels to the pixel keeps
/// round(size × ratio) pixels and places every edge e at DeviceEdge(e, ratio),
/// so the same painting comes out at the screen's own pixels, its outlines
/// still one pixel wide. Pixel(), Bits() and the pixel counts are of those
/// device pixels; Width(), Height() and Rectangle's edges are the painting's.
class cCanvas {
 public:
  TColor penColor = kBlack;
  TColor brushColor = kWhite;

  /// A width × height image that starts white.
  cCanvas(int width, int height, double ratio = 1);

  void Rectangle(int left, int top, int right, int bottom);

  /// Paints every pixel in one colour, pen and brush untouched.
  void Fill(TColor color);

  /// For painters that work out whole rows of pixels themselves: device row
  /// `y`, PixelsWide() pixels. Unchecked: y must lie within the image.
  TPixel* DeviceRow(int y) { return pixels.data() + Index(0, y); }

  TColor Pixel(int x, int y) const { return ColorOf(pixels[Index(x, y)]); }
  int Width() const { return width; }
  int Height() const { return height; }
  double Ratio() const { return ratio; }
  int PixelsWide() const { return pixelsWide; }
  int PixelsHigh() const { return pixelsHigh; }
  /// Rows top to bottom, each PixelsWide() pixels, no padding between rows;
  /// every pixel's fourth byte is 255.
  const TPixel* Bits() const { return pixels.data(); }

 private:
  int width;
  int height;
  double ratio;
  int pixelsWide;
  int pixelsHigh;
  std::vector<TPixel> pixels;

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelsWide) +
           static_cast<std::size_t>(x);
  }
  void DevicePixelRectangle(int left, int top, int right, int bottom);
};
