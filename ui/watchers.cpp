// Small event watchers of the window, one concern each.
// SPDX-License-Identifier: MIT
#include "watchers.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

TFirstPaintWatcher::TFirstPaintWatcher(QWidget& widget, std::function<void()> first)
    : QObject(&widget), first(std::move(first)) {
  widget.installEventFilter(this);
}

bool TFirstPaintWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    watched->removeEventFilter(this);
    QTimer::singleShot(0, this, first);
  }
  return false;
}

TFocusWatcher::TFocusWatcher(QWidget& widget, std::function<void()> focused)
    : QObject(&widget), focused(std::move(focused)) {
  widget.installEventFilter(this);
}

bool TFocusWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, this, focused);
  return false;
}

TPressWatcher::TPressWatcher(QWidget& button) : QObject(&button) {
  button.installEventFilter(this);
}

bool TPressWatcher::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress) byKey = true;
  if (event->type() == QEvent::MouseButtonPress) byKey = false;
  return false;
}

TWheelGuard::TWheelGuard(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

bool TWheelGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
  event->ignore();
  return true;
}
