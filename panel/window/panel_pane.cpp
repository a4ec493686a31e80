// To a screen reader the web panel is a pane of its own.
// SPDX-License-Identifier: MIT
#include "panel_pane.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "page_lines.h"

namespace {

std::vector<const QObject*>& Panes() {
  static std::vector<const QObject*> panes;
  return panes;
}

// The page is a region of its own, never part of the window's lines: the
// pane's children are its own words (a fault it shows) only. While the keys
// are in the panel, the window it lies in holds the page among its own
// objects in place of the game's controls, so a reader's review (Orca's flat
// review walks every object shown, and puts those at the same height on one
// line) reads the page alone, and from the game's controls never meets it:
// nothing a page draws beside the farm can pass for a cell, the score or the
// game's news. And a reader naming the pane on the way into the page says its
// name alone: Orca reads out every sentence of three words or more that lies
// under a panel it names.
class cPanelPane : public QAccessibleWidget {
 public:
  explicit cPanelPane(QWidget* control) : QAccessibleWidget(control, QAccessible::Pane) {}

  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    return index >= 0 && index < static_cast<int>(shown.size()) ? shown[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    const auto found = std::find(shown.begin(), shown.end(), child);
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
  }
  // With the keys inside, the page's title: what a reader says when the pane
  // itself is its focus, before the page's own document can say it.
  QString text(QAccessible::Text kind) const override {
    const QString title =
        kind == QAccessible::Description && HoldsTheKeys() ? PageTitle() : QString();
    return title.isEmpty() ? QAccessibleWidget::text(kind) : title;
  }

 private:
  // The view's own `title` property: the window knows nothing more of the view.
  QString PageTitle() const {
    for (const QObject* child : widget()->children()) {
      const QVariant title = child->property("title");
      if (title.isValid()) return title.toString();
    }
    return {};
  }
  bool HoldsTheKeys() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && widget()->isAncestorOf(focus);
  }
  std::vector<QAccessibleInterface*> Shown() const {
    std::vector<QAccessibleInterface*> shown;
    for (int index = 0; index < QAccessibleWidget::childCount(); ++index) {
      QAccessibleInterface* child = QAccessibleWidget::child(index);
      if (child && child->role() == QAccessible::StaticText) shown.push_back(child);
    }
    // Last: Orca takes a panel whose first child is such an object for a mere layout.
    if (QAccessibleInterface* line = PageLineRead(*widget())) shown.push_back(line);
    return shown;
  }
};

// Only the panels' addresses are compared: every object a reader meets comes
// through here, the engine's among them.
QAccessibleInterface* PanelPane(const QString&, QObject* object) {
  if (std::find(Panes().begin(), Panes().end(), object) == Panes().end()) return nullptr;
  return new cPanelPane(static_cast<QWidget*>(object));
}

}  // namespace

void ReadAsPane(const QWidget& control) {
  static const bool installed = (QAccessible::installFactory(PanelPane), true);
  (void)installed;
  Panes().push_back(&control);
}

void ForgetPane(const QWidget& control) { std::erase(Panes(), &control); }
