// The size of the window's client area, which every control's place is laid out in.
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/window_geometry.h"

/// The client area in device-independent pixels: every control keeps its place in it.
constexpr int kClientWidth = kClientPlace.width;
constexpr int kClientHeight = kClientPlace.height;
