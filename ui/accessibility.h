// What a screen reader meets in the window, and the game's news told to it.
// SPDX-License-Identifier: MIT
#pragma once

struct cFormView;

/// Teaches Qt the window's own accessible objects: the window as a frame, the
/// farm as a grid of cells, the numbers and the preview spoken from the game.
/// Then follows the window's news (view.news): the farm taking the focus, the
/// cursor's moves, the tiles laid, the tiles asked for, the farm replaced.
/// Costs nothing until a reader asks: Qt makes an object only when queried.
void InstallAccessibility(const cFormView& view);
