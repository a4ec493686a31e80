// The X server's screens as Qt will find them, read before Qt connects.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "window_scale.h"

/// The monitors of the X server's default screen, each with the part of the work
/// area on it, and the desktop's Xft.dpi (0 when it sets none).
struct cXScreens {
  std::vector<cScreenArea> screens;
  int xftDpi = 0;
};

/// Asks the X server of DISPLAY; nothing when none answers.
std::optional<cXScreens> ReadXScreens();
