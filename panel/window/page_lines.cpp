// Up and Down in the web panel's page: a reader hears it a line at a time.
// SPDX-License-Identifier: MIT
#include "page_lines.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

QString EndOfPage() { return QStringLiteral("页尾"); }
QString TopOfPage() { return QStringLiteral("页首"); }

// Qt 6.4's engine gives a reader each piece of a page's text as a named object
// with no text of its own to walk, so Orca's caret, its say-all and its
// headings find nothing in it and its arrows say nothing: the lines are read
// from those objects' names instead.
class cLineAccessible : public QAccessibleInterface {
 public:
  cLineAccessible(QWidget& control, QString words, QPoint place)
      : control(&control), words(std::move(words)), place(place) {}

  bool isValid() const override { return control != nullptr; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return control ? QAccessible::queryAccessibleInterface(control.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? words : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Without a size: a review of the window, which reads the line where the page
  // shows it, passes over this one. Two objects a reader might take for one
  // differ in their place by a pixel.
  QRect rect() const override { return {place, QSize(0, 0)}; }
  // A role Orca speaks by its name alone, as it does the farm's cells.
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.focused = true;
    return state;
  }

 private:
  QPointer<QWidget> control;
  QString words;
  QPoint place;
};

// One page's reading: where it stands and the object its last line was told by.
struct cReading {
  QPointer<QWidget> control;
  int line = -1;  // the line last read; -1 before the first
  QAccessible::Id told = 0;
  int twin = 0;
};

std::vector<std::unique_ptr<cReading>>& Readings() {
  static std::vector<std::unique_ptr<cReading>> readings;
  return readings;
}

cReading* ReadingOf(const QObject* control) {
  for (const std::unique_ptr<cReading>& reading : Readings()) {
    if (reading->control == control) return reading.get();
  }
  return nullptr;
}

void Forget(cReading& reading) {
  if (reading.told != 0) QAccessible::deleteAccessibleInterface(reading.told);
  reading.told = 0;
  reading.line = -1;
}

// The page's objects are the engine's, whose type information stays inside its
// library: a sanitizer's check of the type behind each call is left out where
// they are walked (as in pane_entry.cpp).
__attribute__((no_sanitize("vptr"))) bool IsPageDocument(QAccessibleInterface* object) {
  return object != nullptr && object->role() == QAccessible::WebDocument;
}

// The page's document: the first one under the control's own widgets.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* PageDocument(const QWidget& control) {
  for (const QObject* object : control.children()) {
    auto* widget = qobject_cast<const QWidget*>(object);
    QAccessibleInterface* view =
        widget ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget)) : nullptr;
    if (!view) continue;
    if (IsPageDocument(view)) return view;
    for (int index = 0; index < view->childCount(); ++index) {
      if (IsPageDocument(view->child(index))) return view->child(index);
    }
  }
  return nullptr;
}

// The `wanted`th line of the page (from 0): the page's text objects with words,
// the engine's leaves, in order. The walk goes no further than the line, and
// asks for one child at a time, so a page of 200,000 nodes costs a key no more
// than its lines up to the one read.
__attribute__((no_sanitize("vptr"))) QAccessibleInterface* Line(QAccessibleInterface* document,
                                                                int wanted) {
  struct cAt {
    QAccessibleInterface* object;
    int next;  // the child to walk next
  };
  std::vector<cAt> path{{document, 0}};
  int seen = -1;
  while (!path.empty()) {
    QAccessibleInterface* object = path.back().object;
    const int next = path.back().next++;
    const int children = object->childCount();
    if (next == 0 && children == 0 && object->role() == QAccessible::StaticText &&
        !object->text(QAccessible::Name).trimmed().isEmpty() && ++seen == wanted) {
      return object;
    }
    if (next >= children) {
      path.pop_back();
    } else if (QAccessibleInterface* child = object->child(next)) {
      path.push_back({child, 0});
    }
  }
  return nullptr;
}

// The reader's focus goes to a fresh object named with the words, so it says
// them even when they are the line it said last.
__attribute__((no_sanitize("vptr"))) void Tell(cReading& reading, const QString& words,
                                               QPoint place) {
  if (reading.told != 0) QAccessible::deleteAccessibleInterface(reading.told);
  reading.twin = 1 - reading.twin;
  reading.told = QAccessible::registerAccessibleInterface(  // Qt owns it from here
      new cLineAccessible(*reading.control, words, place + QPoint(reading.twin, 0)));
  QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(reading.control.data());
  QAccessibleEvent focused(pane, QAccessible::Focus);
  focused.setChild(pane->indexOfChild(QAccessible::accessibleInterface(reading.told)));
  QAccessible::updateAccessibility(&focused);
}

__attribute__((no_sanitize("vptr"))) void Step(cReading& reading, int by) {
  QAccessibleInterface* document = PageDocument(*reading.control);
  if (document == nullptr || !document->state().focused) return;
  const int wanted = reading.line + by;
  QAccessibleInterface* line = wanted >= 0 ? Line(document, wanted) : nullptr;
  if (line == nullptr) {
    return Tell(reading, by > 0 ? EndOfPage() : TopOfPage(), document->rect().topLeft());
  }
  reading.line = wanted;
  Tell(reading, line->text(QAccessible::Name).simplified(), line->rect().topLeft());
}

// Sees each key on its way to a page being read, and each move of the keys.
class cLineKeys : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !QAccessible::isActive()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
    if (key->key() != Qt::Key_Down && key->key() != Qt::Key_Up) return false;
    // A key the page leaves alone goes on to the widgets around it: it is read once,
    // on its way to the widget that has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus) return false;
    for (const std::unique_ptr<cReading>& reading : Readings()) {
      if (reading->control && reading->control->isAncestorOf(focus)) {
        Step(*reading, key->key() == Qt::Key_Down ? 1 : -1);
      }
    }
    return false;  // the page scrolls, or does what it does with arrows, as ever
  }
};

void WatchKeys() {
  static cLineKeys* const keys = [] {
    auto* watcher = new cLineKeys;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
    return watcher;
  }();
  (void)keys;
}

}  // namespace

void ReadPageByLines(QWidget& control) {
  WatchKeys();
  Readings().push_back(std::make_unique<cReading>());
  Readings().back()->control = &control;
  // The reading starts at the top on the way in and ends on the way out.
  QObject::connect(qApp, &QApplication::focusChanged, &control,
                   [&control](const QWidget* was, const QWidget* is) {
                     const bool wasIn = was != nullptr && control.isAncestorOf(was);
                     const bool isIn = is != nullptr && control.isAncestorOf(is);
                     if (wasIn == isIn) return;
                     if (cReading* reading = ReadingOf(&control)) Forget(*reading);
                   });
  QObject::connect(&control, &QObject::destroyed, [&control] {
    std::erase_if(Readings(), [&control](const std::unique_ptr<cReading>& reading) {
      const bool gone = reading->control == nullptr || reading->control == &control;
      if (gone) Forget(*reading);
      return gone;
    });
  });
}

QAccessibleInterface* PageLineRead(const QWidget& control) {
  const cReading* reading = ReadingOf(&control);
  return reading && reading->told != 0 ? QAccessible::accessibleInterface(reading->told) : nullptr;
}
