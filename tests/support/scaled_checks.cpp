// What a picture of the window shown at any scale must show: tiles where clicked, the focus.
// SPDX-License-Identifier: MIT
#include "scaled_checks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "paint/cell_pixels.h"
#include "shown_game.h"

namespace pellandor::test {

namespace {

constexpr int kShownFarmSize = 9;
constexpr int kSourceColumn = kShownFarmSize / 2;
constexpr double kBandInner = 0.25, kBandOuter = 1.75;  // of the two pixels' band, kept clear
constexpr double kEnoughOfTheBand = 0.9;
constexpr double kClearContrast = 3.0;

int At(double logical, double scale) { return static_cast<int>(std::lround(logical * scale)); }

double Linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor color) {
  return 0.2126 * Linear(color & 0xFF) + 0.7152 * Linear((color >> 8) & 0xFF) +
         0.0722 * Linear((color >> 16) & 0xFF);
}

// The screen pixels along one coordinate whose centres lie inside the band from
// `edge` inwards (`inward` is +1 or −1), well clear of its two borders.
std::vector<int> BandPixels(int edge, int inward, double scale) {
  std::vector<int> pixels;
  const double from = edge + inward * kBandInner, to = edge + inward * kBandOuter;
  const double low = std::min(from, to) * scale, high = std::max(from, to) * scale;
  for (int p = static_cast<int>(std::floor(low)); p <= static_cast<int>(std::ceil(high)); ++p) {
    if (p + 0.5 >= low && p + 0.5 <= high) pixels.push_back(p);
  }
  return pixels;
}

}  // namespace

std::pair<int, int> CellCentreAt(double scale, Cell cell) {
  const double half = kCellPixels / 2.0;
  return {At(kImgFarmLeft + kCellPixels * cell.first + half, scale),
          At(kImgFarmTop + kCellPixels * cell.second + half, scale)};
}

// A tile's ditch always runs through its centre; an empty cell is soil there.
Problems CheckTilesAtScale(const Picture& window, double scale, const std::vector<Cell>& laid) {
  Problems problems;
  for (int column = 0; column < kShownFarmSize; ++column) {
    for (int row = 0; row < kShownFarmSize; ++row) {
      const Cell cell{column, row};
      const bool tile = std::find(laid.begin(), laid.end(), cell) != laid.end() ||
                        (column == kSourceColumn && row == 0);
      const auto [x, y] = CellCentreAt(scale, cell);
      if (!window.Contains(x, y)) {
        problems.push_back("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                           ") is off the picture");
        continue;
      }
      if ((window.Pixel(x, y) != kSoil) != tile) {
        problems.push_back("cell (" + std::to_string(column) + ", " + std::to_string(row) +
                           (tile ? ") shows no tile" : ") shows a tile"));
      }
    }
  }
  return problems;
}

Problems CheckFocusShown(const Picture& focused, const Picture& unfocused, double scale,
                         Area area) {
  Problems problems;
  const int right = area.left + area.width, bottom = area.top + area.height;
  const int x0 = At(area.left, scale), x1 = At(right, scale);
  const int y0 = At(area.top, scale), y1 = At(bottom, scale);
  struct Side {
    const char* name;
    std::vector<int> across;  // the band's pixels across the side
    bool horizontal;
  };
  const Side sides[] = {{"top", BandPixels(area.top, 1, scale), true},
                        {"bottom", BandPixels(bottom, -1, scale), true},
                        {"left", BandPixels(area.left, 1, scale), false},
                        {"right", BandPixels(right, -1, scale), false}};
  for (const Side& side : sides) {
    int seen = 0, clear = 0;
    for (int a : side.across) {
      for (int b = side.horizontal ? x0 : y0; b < (side.horizontal ? x1 : y1); ++b) {
        const int x = side.horizontal ? b : a, y = side.horizontal ? a : b;
        if (!focused.Contains(x, y) || !unfocused.Contains(x, y)) continue;
        ++seen;
        if (Contrast(focused.Pixel(x, y), unfocused.Pixel(x, y)) >= kClearContrast) ++clear;
      }
    }
    if (seen == 0 || clear < kEnoughOfTheBand * seen) {
      problems.push_back(std::string("the ") + side.name + " edge shows the focus at " +
                         std::to_string(clear) + " of " + std::to_string(seen) + " pixels");
    }
  }
  return problems;
}

double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace pellandor::test
