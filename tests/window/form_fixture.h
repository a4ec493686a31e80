// A main window with a clock the test turns by hand, shown on the screen when the test asks.
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QTest>
#include <cstdint>
#include <memory>

#include "tests/support/clock.h"
#include "tests/support/shown_window.h"
#include "ui/unit1.h"

class FormFixture {
 public:
  std::int64_t now = pellandor::test::kT0;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>([this] { return now; });

  const cGame& Game() const { return *form->screen->game; }

  /// A click in the middle of a farm cell, as the player makes it.
  void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&form->ImgFarm, button, {}, QPoint(60 * column + 30, 60 * row + 30));
  }
};

/// A test of the window as the player sees it: shown, and exposed (or active) before it begins.
template <pellandor::test::Shown until = pellandor::test::Shown::Exposed>
class ShownForm : public testing::Test, public FormFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(pellandor::test::ShowAndWait(*form, until)); }
};
