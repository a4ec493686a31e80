// The window's controls as a reader meets them, each placed where the screen shows it.
// SPDX-License-Identifier: MIT
#include "placed_widgets.h"

#include <QAbstractButton>
#include <algorithm>
#include <utility>

#include "focus_ring.h"
#include "screen_extents.h"

QRect TPlacedWidget::rect() const { return ScreenExtents(*widget(), QAccessibleWidget::rect()); }

TPlacedButton::TPlacedButton(QAbstractButton* button)
    : TPlacedWidget(button, QAccessible::Button) {}

QStringList TPlacedButton::actionNames() const {
  return QStringList(pressAction()) + TPlacedWidget::actionNames();
}

void TPlacedButton::doAction(const QString& action) {
  if (action != pressAction()) return TPlacedWidget::doAction(action);
  auto* button = static_cast<QAbstractButton*>(widget());
  if (button->isEnabled()) button->click();
}

TSpokenWidget::TSpokenWidget(QWidget* widget, QAccessible::Role role, std::function<QString()> name,
                             std::function<QString()> description)
    : TPlacedWidget(widget, role), name(std::move(name)), description(std::move(description)) {}

QString TSpokenWidget::text(QAccessible::Text what) const {
  if (what == QAccessible::Name && name) return name();
  if (what == QAccessible::Description && description) return description();
  return TPlacedWidget::text(what);
}

TWithoutCaptions::TWithoutCaptions(QWidget* widget, QAccessible::Role role,
                                   std::vector<const QWidget*> captions)
    : TPlacedWidget(widget, role), captions(std::move(captions)) {}

int TWithoutCaptions::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* TWithoutCaptions::child(int index) const {
  const std::vector<QWidget*> children = Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return QAccessible::queryAccessibleInterface(children[index]);
}

int TWithoutCaptions::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<QWidget*> children = Children();
  const auto found =
      child ? std::find(children.begin(), children.end(), child->object()) : children.end();
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

// The child widgets as Qt's own containers list them: all but windows of their own,
// and the rings that show the focus, which the reader hears as the control focused.
std::vector<QWidget*> TWithoutCaptions::Children() const {
  std::vector<QWidget*> children;
  for (QObject* object : widget()->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || IsFocusRing(child)) continue;
    if (std::find(captions.begin(), captions.end(), child) != captions.end()) continue;
    children.push_back(child);
  }
  return children;
}
