// The window as a reader reviews it: the game's controls, or the web page alone.
// SPDX-License-Identifier: MIT
#include "window_accessible.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "focus_ring.h"

TWindowAccessible::TWindowAccessible(QWidget* window, std::vector<const QWidget*> captions,
                                     QWidget& region)
    : TWithoutCaptions(window, QAccessible::Window, std::move(captions)), region(&region) {}

int TWindowAccessible::childCount() const {
  if (!RegionHoldsTheKeys()) return TWithoutCaptions::childCount();
  return static_cast<int>(RegionAlone().size());
}

QAccessibleInterface* TWindowAccessible::child(int index) const {
  if (!RegionHoldsTheKeys()) return TWithoutCaptions::child(index);
  const std::vector<QAccessibleInterface*> shown = RegionAlone();
  return index >= 0 && index < static_cast<int>(shown.size()) ? shown[index] : nullptr;
}

int TWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!RegionHoldsTheKeys()) return TWithoutCaptions::indexOfChild(child);
  const std::vector<QAccessibleInterface*> shown = RegionAlone();
  const auto found = std::find(shown.begin(), shown.end(), child);
  return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

bool TWindowAccessible::RegionHoldsTheKeys() const {
  const QWidget* focus = QApplication::focusWidget();
  return region && focus != nullptr && region->isAncestorOf(focus);
}

// The region comes first, so a reader still finds it in the window and names it
// on the way into the page; the page is its child widgets (the engine's view),
// which the region keeps out of its own children for as long as it is named
// with them: a reader saying the region's name would read out their words too.
std::vector<QAccessibleInterface*> TWindowAccessible::RegionAlone() const {
  QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(region.data());
  std::vector<QAccessibleInterface*> shown{pane};
  for (QObject* object : region->children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow() || IsFocusRing(child)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
    if (face && pane->indexOfChild(face) < 0) shown.push_back(face);
  }
  return shown;
}
