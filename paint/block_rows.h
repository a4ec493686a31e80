// Blocks painted row by row: the pixels of their rectangles, each pixel written once.
// SPDX-License-Identifier: MIT
#pragma once

#include "canvas.h"
#include "model/block.h"

/// Paints `count` blocks side by side, the first with its top-left corner at
/// (x, y) and each next one a cell (60 pixels) further right, exactly as
/// DrawBlock's rectangles would paint each, pen and brush left as the last
/// block's rectangles leave them; returns true. Returns false, painting
/// nothing, when the blocks do not lie wholly inside the image (the
/// rectangles clip them then).
bool PaintBlockRow(const cBlock* const* blocks, int count, cCanvas& image, int x, int y);
