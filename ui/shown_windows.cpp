// The application as a reader meets it: the windows a player can see.
// SPDX-License-Identifier: MIT
#include "shown_windows.h"

#include <QApplication>
#include <QWidget>

int TShownWindows::childCount() const { return static_cast<int>(Windows().size()); }

QAccessibleInterface* TShownWindows::child(int index) const {
  const QWidgetList windows = Windows();
  if (index < 0 || index >= windows.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(windows[index]);
}

int TShownWindows::indexOfChild(const QAccessibleInterface* child) const {
  return child ? static_cast<int>(Windows().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
}

QWidgetList TShownWindows::Windows() {
  QWidgetList shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowType() != Qt::Popup) shown << widget;
  }
  return shown;
}
