// The window's own focus keys, kept from the page in the web panel.
// SPDX-License-Identifier: MIT
#include "panel_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsFocusKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F6:
    case Qt::Key_Escape:
      return true;
    default:
      return false;
  }
}

bool TakesTabFocus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) && widget.isVisible() && widget.isEnabled();
}

}  // namespace

// On the application, so a key is seen before the engine's own widget — the
// page's way in — gets it, however deep in the view that widget sits.
TPanelKeys::TPanelKeys(QWidget& panel, QWidget& home) : panel(panel), home(home) {
  qApp->installEventFilter(this);
}

TPanelKeys::~TPanelKeys() { qApp->removeEventFilter(this); }

bool TPanelKeys::InPanel(QObject* watched) const {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget != nullptr && (widget == &panel || panel.isAncestorOf(widget));
}

// The override and the release are eaten too, so the page hears nothing of the key.
bool TPanelKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
    return false;
  }
  if (!InPanel(watched)) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (!IsFocusKey(key)) return false;
  if (type == QEvent::KeyPress) return Handle(key);
  return true;
}

bool TPanelKeys::Handle(const QKeyEvent& key) {
  if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) {
    home.setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  const bool backwards = key.key() == Qt::Key_Backtab || key.modifiers() & Qt::ShiftModifier;
  QWidget* next = Neighbour(!backwards);
  if (next == nullptr) return false;
  next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

// The window's focus chain, stepping over the panel and everything inside it.
QWidget* TPanelKeys::Neighbour(bool forward) const {
  QWidget* widget = &panel;
  for (;;) {
    widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
    if (widget == &panel) return nullptr;
    if (!InPanel(widget) && TakesTabFocus(*widget)) return widget;
  }
}
