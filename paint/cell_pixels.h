// Where the farm's cells lie on its image, and which cell a mouse release is on.
// SPDX-License-Identifier: MIT
#pragma once

#include "model/game.h"

/// Every cell of the farm, and every slot of the preview, is 60 pixels square.
constexpr int kCellPixels = 60;

/// The cell under a release at (x, y) on the farm image. Truncating division:
/// a release up to 59 pixels left of or above the image (the image keeps the
/// mouse after a press on it) still counts for column or row 0; one further
/// out gives a negative column or row, which no farm contains.
constexpr cGridCell CellAt(int x, int y) { return {x / kCellPixels, y / kCellPixels}; }

/// The pixel at the middle of column or row `index`.
constexpr int CellCentre(int index) { return index * kCellPixels + kCellPixels / 2; }
