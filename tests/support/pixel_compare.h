// One way to hold a picture against what it must show, pixel by pixel.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

namespace pellandor::test {

/// How many pixels differ, where, and the first few of them in words.
struct PixelDifferences {
  int count = 0;
  std::string first;  ///< "(x, y) is 0x… not 0x…;" for each of the first few
  /// The smallest box holding every differing pixel, right and bottom excluded;
  /// all 0 when none differs.
  int left = 0, top = 0, right = 0, bottom = 0;
};

/// Compares `shown(x, y)` with `expected(x, y)` over width × height pixels.
/// Colours are written in hex as the two functions give them.
template <typename Shown, typename Expected>
PixelDifferences ComparePixels(int width, int height, const Shown& shown, const Expected& expected,
                               int reported = 5) {
  PixelDifferences differences;
  std::ostringstream first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto is = shown(x, y);
      const auto mustBe = expected(x, y);
      if (is == mustBe) continue;
      if (differences.count == 0) {
        differences.left = differences.right = x;
        differences.top = y;
      }
      differences.left = std::min(differences.left, x);
      differences.right = std::max(differences.right, x + 1);
      differences.bottom = y + 1;
      if (++differences.count <= reported) {
        first << " (" << x << ", " << y << ") is 0x" << std::hex << is << " not 0x" << mustBe
              << std::dec << ";";
      }
    }
  }
  differences.first = first.str();
  return differences;
}

}  // namespace pellandor::test
