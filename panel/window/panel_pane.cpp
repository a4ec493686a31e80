// To a screen reader the web panel is a pane of its own.
// SPDX-License-Identifier: MIT
#include "panel_pane.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

std::vector<const QObject*>& Panes() {
  static std::vector<const QObject*> panes;
  return panes;
}

// Only the panels' addresses are compared: every object a reader meets comes
// through here, the engine's among them.
QAccessibleInterface* PanelPane(const QString&, QObject* object) {
  if (std::find(Panes().begin(), Panes().end(), object) == Panes().end()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
}

}  // namespace

void ReadAsPane(const QWidget& control) {
  static const bool installed = (QAccessible::installFactory(PanelPane), true);
  (void)installed;
  Panes().push_back(&control);
}

void ForgetPane(const QWidget& control) { std::erase(Panes(), &control); }
