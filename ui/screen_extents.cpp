// Where a reader and a magnifier are told an object stands: the display server's pixels.
// SPDX-License-Identifier: MIT
#include "screen_extents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

/// How Qt places its coordinates on an X screen: the screen's top-left corner is the
/// same point in both, and every distance from it is `scale` times longer on the server.
struct cScreenScale {
  QPoint origin;
  double scale = 1;
};

cScreenScale ScaleOf(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (!screen || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  return {screen->geometry().topLeft(), screen->devicePixelRatio()};
}

int Scaled(int distance, double scale) { return static_cast<int>(std::lround(distance * scale)); }

}  // namespace

QRect ScreenExtents(const QWidget& widget, const QRect& global) {
  const auto [origin, scale] = ScaleOf(widget);
  const QPoint from = global.topLeft() - origin;
  const QPoint to = from + QPoint(global.width(), global.height());
  const QPoint topLeft(Scaled(from.x(), scale), Scaled(from.y(), scale));
  const QPoint past(Scaled(to.x(), scale), Scaled(to.y(), scale));
  return QRect(origin + topLeft, origin + past - QPoint(1, 1));
}

QPoint FromScreenPoint(const QWidget& widget, QPoint native) {
  const auto [origin, scale] = ScaleOf(widget);
  const QPoint from = native - origin;
  return origin + QPoint(static_cast<int>(std::floor(from.x() / scale)),
                         static_cast<int>(std::floor(from.y() / scale)));
}
