// What a picture of the window shown at any scale must show: tiles where clicked, the focus.
// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "picture.h"
#include "screen_checks.h"

namespace pellandor::test {

/// A rectangle of the window's client area in device-independent pixels.
struct Area {
  int left, top, width, height;
};

/// Where the window shown at `scale` (a picture of its client area, `scale`
/// screen pixels to one of its own) draws the centre of farm cell `cell`.
std::pair<int, int> CellCentreAt(double scale, Cell cell);

/// Read at each cell's centre on a 9 × 9 farm: exactly the cells in `laid`
/// and the source hold a tile, every other cell is empty soil.
Problems CheckTilesAtScale(const Picture& window, double scale, const std::vector<Cell>& laid);

/// The focus is shown along `area`'s edges: a band two pixels wide just inside
/// it, all round, is drawn in `focused` at a contrast of 3 : 1 or more against
/// what `unfocused` shows there.
Problems CheckFocusShown(const Picture& focused, const Picture& unfocused, double scale, Area area);

/// The contrast of two colours as WCAG reckons it, from 1 (the same) to 21.
double Contrast(TColor a, TColor b);

}  // namespace pellandor::test
