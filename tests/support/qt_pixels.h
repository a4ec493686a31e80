// Qt images held against the game's canvases, for the tests that see the game through Qt.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "paint/canvas.h"
#include "pixel_compare.h"

namespace pellandor::test {

/// A board colour (0x00BBGGRR) as Qt reads it back from an opaque image,
/// worked out on its own rather than by the game's conversion.
constexpr QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

/// Where `shown` differs from `painted`, device pixel by device pixel.
inline PixelDifferences CompareWithCanvas(const QImage& shown, const cCanvas& painted) {
  return ComparePixels(
      painted.PixelsWide(), painted.PixelsHigh(), [&](int x, int y) { return shown.pixel(x, y); },
      [&](int x, int y) { return Rgb(painted.Pixel(x, y)); });
}

/// Every pixel of `shown` is the colour of the same device pixel of `painted`.
inline testing::AssertionResult SameImage(const QImage& shown, const cCanvas& painted) {
  if (shown.width() != painted.PixelsWide() || shown.height() != painted.PixelsHigh()) {
    return testing::AssertionFailure()
           << "the image is " << shown.width() << " x " << shown.height() << ", the canvas "
           << painted.PixelsWide() << " x " << painted.PixelsHigh();
  }
  const PixelDifferences differences = CompareWithCanvas(shown, painted);
  if (differences.count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences.count << " pixels differ:" << differences.first;
}

/// The smallest rectangle holding every pixel where `shown` differs from
/// `painted`; empty when they agree.
inline QRect DifferingRect(const QImage& shown, const cCanvas& painted) {
  const PixelDifferences differences = CompareWithCanvas(shown, painted);
  if (differences.count == 0) return QRect();
  return QRect(QPoint(differences.left, differences.top),
               QPoint(differences.right - 1, differences.bottom - 1));
}

/// Every pixel of `shown` is the pixel of `expected` at the same place.
inline testing::AssertionResult SameImage(const QImage& shown, const QImage& expected) {
  if (expected.isNull()) return testing::AssertionFailure() << "no image to compare with";
  if (shown.size() != expected.size()) {
    return testing::AssertionFailure()
           << "the image is " << shown.width() << " x " << shown.height() << ", not "
           << expected.width() << " x " << expected.height();
  }
  const PixelDifferences differences = ComparePixels(
      shown.width(), shown.height(), [&](int x, int y) { return shown.pixel(x, y); },
      [&](int x, int y) { return expected.pixel(x, y); });
  if (differences.count == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differences.count << " pixels differ:" << differences.first;
}

}  // namespace pellandor::test
