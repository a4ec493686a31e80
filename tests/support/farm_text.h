// Farms written as rows of ditch glyphs, and what water did to them as rows of text.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/farm.h"

namespace pellandor::test {

struct Glyph {
  const char* text;
  bool up, down, right, left;
};

// · is an empty cell; the rest draw the ditch as it runs through the block.
inline constexpr Glyph kGlyphs[] = {
    {"·", 0, 0, 0, 0}, {"┃", 1, 1, 0, 0}, {"━", 0, 0, 1, 1}, {"┏", 0, 1, 1, 0},
    {"┓", 0, 1, 0, 1}, {"┗", 1, 0, 1, 0}, {"┛", 1, 0, 0, 1}, {"┣", 1, 1, 1, 0},
    {"┫", 1, 1, 0, 1}, {"┳", 0, 1, 1, 1}, {"┻", 1, 0, 1, 1}, {"╋", 1, 1, 1, 1},
    {"╹", 1, 0, 0, 0}, {"╻", 0, 1, 0, 0}, {"╺", 0, 0, 1, 0}, {"╸", 0, 0, 0, 1},
};

inline void SetOpenings(cBlock& b, const std::string& glyph) {
  for (const Glyph& g : kGlyphs) {
    if (glyph == g.text) {
      b.up = g.up;
      b.down = g.down;
      b.right = g.right;
      b.left = g.left;
      return;
    }
  }
  throw std::invalid_argument("unknown glyph " + glyph);
}

/// A dry farm with one row of space-separated glyphs per text row.
inline std::unique_ptr<cFarm> MakeFarm(const std::vector<std::string>& rows) {
  auto farm = std::make_unique<cFarm>(static_cast<int>(rows.size()));
  for (int row = 0; row < farm->size; ++row) {
    std::istringstream cells(rows[row]);
    std::string glyph;
    for (int column = 0; column < farm->size; ++column) {
      if (!(cells >> glyph)) throw std::invalid_argument("short row: " + rows[row]);
      SetOpenings(*farm->block[column][row], glyph);
    }
  }
  return farm;
}

/// One text row per farm row: '#' for a watered cell, '.' for a dry one.
inline std::vector<std::string> Water(const cFarm& farm) {
  std::vector<std::string> rows(farm.size, std::string(farm.size, '.'));
  for (int column = 0; column < farm.size; ++column) {
    for (int row = 0; row < farm.size; ++row) {
      if (farm.block[column][row]->dry == 0) rows[row][column] = '#';
    }
  }
  return rows;
}

}  // namespace pellandor::test
