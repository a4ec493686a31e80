// Runs of pixels written a few at a time: the inner loops of every painting.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "colors.h"

namespace pixel_runs {

// A repaint is thousands of runs of 19 to 59 pixels. Eight pixels a round let
// the compiler write several at a time instead of one by one; a run's last
// eight are written in one more round that may overlap the one before, so no
// run ends in a slow pixel-by-pixel tail.
constexpr std::ptrdiff_t kRound = 8;

inline void FillEight(TPixel* at, TPixel color) {
  at[0] = color;
  at[1] = color;
  at[2] = color;
  at[3] = color;
  at[4] = color;
  at[5] = color;
  at[6] = color;
  at[7] = color;
}

inline void FillPixels(TPixel* from, TPixel* to, TPixel color) {
  if (to - from < kRound) {
    for (; from < to; ++from) *from = color;
    return;
  }
  for (; to - from > kRound; from += kRound) FillEight(from, color);
  FillEight(to - kRound, color);
}

}  // namespace pixel_runs
