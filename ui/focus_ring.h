// A frame around a control while the keyboard's focus is in it, plain at any scale.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

/// Two device-independent pixels of a deep blue, one pixel clear of `control`'s
/// edge, shown while the focus is on the control or anything inside it (the web
/// panel's page). The style's own hint of the focus is a pixel of pale blue, hard
/// to see on the window's grey; this one a magnified or a low-vision eye finds.
/// It stands beside the control in its parent and takes no clicks: it covers no
/// pixel of the control. It is deleted with the control.
class TFocusRing : public QWidget {
 public:
  explicit TFocusRing(QWidget& control);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& control;

  void FocusMoved(QWidget* now);
  void FollowControl();
};

/// Whether `object` is a focus ring: no control of its own, so no reader meets it.
bool IsFocusRing(const QObject* object);
