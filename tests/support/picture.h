// A screenshot of the window, read from a PPM file into the board's own colours.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "paint/colors.h"

namespace pellandor::test {

/// An RGB picture whose pixels are TColor values, so they compare directly
/// with the pixels of a cCanvas.
class Picture {
 public:
  /// A width × height picture, every pixel `color`.
  Picture(int width, int height, TColor color = kBlack);

  int Width() const { return width; }
  int Height() const { return height; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  TColor Pixel(int x, int y) const { return pixels[Index(x, y)]; }
  void SetPixel(int x, int y, TColor color) { pixels[Index(x, y)] = color; }

 private:
  int width;
  int height;
  std::vector<TColor> pixels;

  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

/// The width × height part of `picture` whose top-left corner is (left, top).
/// Throws std::out_of_range unless it lies wholly inside the picture.
Picture Crop(const Picture& picture, int left, int top, int width, int height);

/// Reads a binary PPM (P6) with one byte a sample, as ImageMagick writes it.
/// Throws std::runtime_error saying what is wrong with the file.
Picture ReadPpm(const std::string& path);

}  // namespace pellandor::test
