// A frame around a control while the keyboard's focus is in it, plain at any scale.
// SPDX-License-Identifier: MIT
#include "focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace {

constexpr int kGap = 1;        // clear of the control's own edge and its style's focus hint
constexpr int kThickness = 2;  // at 1×, two pixels; more device pixels at a higher scale
// 6.8 : 1 against the window's grey (0xefefef), and as dark against the page's white.
const QColor kRingColor(0, 70, 200);

}  // namespace

TFocusRing::TFocusRing(QWidget& control) : QWidget(control.parentWidget()), control(control) {
  setObjectName(control.objectName() + QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  control.installEventFilter(this);
  // The ring goes with its control: a window's controls are deleted before the rings
  // made after them, and the focus moves while they go.
  connect(&control, &QObject::destroyed, this, [this] { delete this; });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { FocusMoved(now); });
  FollowControl();
}

void TFocusRing::FocusMoved(QWidget* now) {
  const bool inside = now && (now == &control || control.isAncestorOf(now));
  if (inside == isVisible()) return;
  if (inside) {
    FollowControl();
    raise();
  }
  setVisible(inside);
}

// The ring's rectangle reaches round the control; its mask is the band alone, so
// the control beneath is neither covered nor repainted with it.
void TFocusRing::FollowControl() {
  const int margin = kGap + kThickness;
  const QRect outer = control.geometry().adjusted(-margin, -margin, margin, margin);
  setGeometry(outer);
  const QRect whole(QPoint(0, 0), outer.size());
  setMask(QRegion(whole).subtracted(
      QRegion(whole.adjusted(kThickness, kThickness, -kThickness, -kThickness))));
}

void TFocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kRingColor);
}

bool TFocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &control && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    FollowControl();
  }
  return QWidget::eventFilter(watched, event);
}

bool IsFocusRing(const QObject* object) { return dynamic_cast<const TFocusRing*>(object); }
