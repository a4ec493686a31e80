// The frame round the focused control: it goes with its control.
// SPDX-License-Identifier: MIT
#include "ui/focus_ring.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// A window closing deletes its controls before the rings made after them, and the focus
// moves on from each control as it goes: a ring left behind would follow a control that
// is no more.
TEST(FocusRing, GoesWithItsControlWhileTheFocusMovesOn) {
  QWidget window;
  auto* control = new QLineEdit(&window);
  auto* other = new QPushButton(QStringLiteral("other"), &window);
  QPointer<QWidget> ring = new TFocusRing(*control);
  window.show();
  window.activateWindow();
  control->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ring->isVisible(); }));

  delete control;
  EXPECT_TRUE(ring.isNull());
  other->setFocus();  // nothing left to follow the deleted control
  QCoreApplication::processEvents();
}

}  // namespace
