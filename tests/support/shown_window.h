// A window under test shown until the screen has it, and a widget's picture against its canvas.
// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>

#include "paint/canvas.h"
#include "qt_pixels.h"

namespace pellandor::test {

/// How far a shown window must come before the test goes on: exposed is enough
/// to grab its pixels; active is needed for keys to follow the focus.
enum class Shown { Exposed, Active };

/// Shows `window` and waits until it is exposed (or active), failing with a reason otherwise.
inline testing::AssertionResult ShowAndWait(QWidget& window, Shown until = Shown::Exposed) {
  window.show();
  if (until == Shown::Active) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
      return testing::AssertionFailure() << "the window never became active";
    }
  } else if (!QTest::qWaitForWindowExposed(&window)) {
    return testing::AssertionFailure() << "the window was never exposed";
  }
  return testing::AssertionSuccess();
}

/// The widget's picture as the screen shows it, in device pixels.
inline QImage Grab(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// The widget shows exactly the canvas, every device pixel.
inline testing::AssertionResult ShowsCanvas(QWidget& widget, const cCanvas& canvas) {
  return SameImage(Grab(widget), canvas);
}

/// The pixels where the widget's picture differs from its canvas; empty when none does.
inline QRect DifferenceFromCanvas(QWidget& widget, const cCanvas& canvas) {
  return DifferingRect(Grab(widget), canvas);
}

}  // namespace pellandor::test
