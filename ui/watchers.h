// Small event watchers of the window, one concern each.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

class QWidget;

/// Calls `first` once, just after `widget` is first painted, and then watches no more.
class TFirstPaintWatcher : public QObject {
 public:
  TFirstPaintWatcher(QWidget& widget, std::function<void()> first);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> first;
};

/// Calls `focused` each time `widget` takes the keyboard focus, once Qt has
/// told everyone of the focus itself (a screen reader hears the widget first).
class TFocusWatcher : public QObject {
 public:
  TFocusWatcher(QWidget& widget, std::function<void()> focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> focused;
};

/// Tells whether the last press on `button` was a key or the mouse.
class TPressWatcher : public QObject {
 public:
  explicit TPressWatcher(QWidget& button);
  bool ByKey() const { return byKey; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool byKey = false;
};

/// A wheel turned over `control` while the player looks elsewhere is the
/// classic accidental change: the control takes the wheel only once it has the focus.
class TWheelGuard : public QObject {
 public:
  explicit TWheelGuard(QWidget& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
