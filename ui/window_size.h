// The size of the window's client area, which every control's place is laid out in.
// SPDX-License-Identifier: MIT
#pragma once

/// The client area in device-independent pixels: every control keeps its place in it.
constexpr int kClientWidth = 928;
constexpr int kClientHeight = 556;
