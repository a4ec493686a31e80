// The board's colours.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/// A colour as 0x00BBGGRR: red in the lowest byte, the top byte unused.
using TColor = std::uint32_t;

/// A colour as a canvas stores it: 0xFFRRGGBB, the 32-bit value a screen's
/// own images hold (Qt's Format_RGB32), so a canvas is shown by copying it,
/// with no conversion pixel by pixel (docs/performance.md). The top byte must be 255: a compositor
/// that reads it as alpha (Wayland) shows anything less as see-through.
using TPixel = std::uint32_t;

constexpr TPixel kOpaque = 0xFF000000;

constexpr TPixel PixelOf(TColor color) {
  return kOpaque | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
constexpr TColor ColorOf(TPixel pixel) {
  return (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}
static_assert(PixelOf(0x1E5064) == 0xFF64501E && ColorOf(PixelOf(0x1E5064)) == 0x1E5064);

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSoil = 0x1E5064;      ///< face of a dry block, empty preview slot
constexpr TColor kDryDitch = 0x96560E;  ///< ditch of a dry block
constexpr TColor kGreen = 0x008000;     ///< face of a watered block
constexpr TColor kBlue = 0xFF0000;      ///< ditch of a watered block
constexpr TColor kSpent = 0x3F6060;     ///< preview slot past the end of the sequence
