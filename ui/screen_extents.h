// Where a reader and a magnifier are told an object stands: the display server's pixels.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

/// `global`, a rectangle in Qt's device-independent screen coordinates near
/// `widget`, in the X server's own pixels, as a reader routes the pointer to it and a
/// magnifier looks at it. Qt 6.4 hands the accessibility bus its own coordinates
/// unscaled, so at a scale of 2 it would say half of every position and size.
/// Unchanged on any other platform than X, where Qt places nothing on a screen itself.
QRect ScreenExtents(const QWidget& widget, const QRect& global);

/// The other way: a point a reader asks about, in the X server's pixels, in Qt's coordinates.
QPoint FromScreenPoint(const QWidget& widget, QPoint native);
