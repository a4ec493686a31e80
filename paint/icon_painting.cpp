// The game's icon: a watered crossing, painted like a block of the farm.
// SPDX-License-Identifier: MIT
#include "icon_painting.h"

#include <cmath>

// The ditch keeps the farm's proportions (pixels 20 … 38 of 60) at any size.
cCanvas PaintIcon(int size) {
  cCanvas icon(size, size);
  const int from = static_cast<int>(std::lround(size * 20.0 / 60.0));
  const int to = size - from;
  icon.penColor = kBlack;
  icon.brushColor = kGreen;
  icon.Rectangle(0, 0, size, size);
  icon.penColor = icon.brushColor = kBlue;
  icon.Rectangle(from, 0, to, size);
  icon.Rectangle(0, from, size, to);
  return icon;
}
