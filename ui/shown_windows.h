// The application as a reader meets it: the windows a player can see.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleObject>
#include <QWidgetList>

/// The application lists only the windows a player can see: hidden helper
/// windows (the web engine's offscreen one) are no part of the game.
class TShownWindows : public QAccessibleApplication {
 public:
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  static QWidgetList Windows();
};
