// The keys enter the web panel: a reader hears its name and the page's title at once.
// SPDX-License-Identifier: MIT
#include "pane_entry.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// A small page's document takes the reader's focus within tens of
// milliseconds of the keys; a reader told of the pane before it would be cut
// short by the document and never say the panel's name.
constexpr int kEngineGraceMilliseconds = 400;

// The panels the keys have just entered, whose engine has not yet focused a
// readable object of the page.
std::vector<QPointer<QWidget>>& Waiting() {
  static std::vector<QPointer<QWidget>> waiting;
  return waiting;
}

bool IsWaiting(const QWidget& control) {
  return std::find(Waiting().begin(), Waiting().end(), &control) != Waiting().end();
}

void StopWaiting(const QWidget* control) {
  std::erase_if(Waiting(), [control](const QPointer<QWidget>& waiting) {
    return waiting.isNull() || waiting == control;
  });
}

// The waiting panel an object of the engine's lies in: its page's objects
// are not widgets, and one of their ancestors is the panel's pane. The
// engine's classes keep their type information inside its library, so a
// sanitizer's check of the type behind each call cannot see that they are
// accessible objects at all: it is left out here, where only they are met.
__attribute__((no_sanitize("vptr"))) QWidget* PanelOf(QAccessibleInterface* object) {
  if (object == nullptr || qobject_cast<QWidget*>(object->object()) != nullptr) return nullptr;
  for (QAccessibleInterface* up = object->parent(); up != nullptr; up = up->parent()) {
    for (const QPointer<QWidget>& waiting : Waiting()) {
      if (waiting && up->object() == waiting) return waiting;
    }
    if (up->role() == QAccessible::Window) break;
  }
  return nullptr;
}

// The handler that had the process's accessibility events before ours.
QAccessible::UpdateHandler before = nullptr;

// Qt hands an event to its bridge to the platform's reader only while no
// handler is installed, and offers no other way to reach that bridge. So
// where nobody had the events before, the handler installed now (ours, or one
// installed over ours later, which passes them on to ours) steps aside for
// this one event and is put back just as it was.
void PassOn(QAccessibleEvent* event) {
  if (before != nullptr) return before(event);
  const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(installed);
}

// Every accessibility event of the process passes here, once a panel has
// been entered with a reader listening, and goes on to whoever had it before.
// Taken out again, it would drop any handler installed over it since, so it
// stays; it only compares an event's type while no panel waits.
void Watch(QAccessibleEvent* event) {
  if (event->type() == QAccessible::Focus && !Waiting().empty()) {
    if (QWidget* entered = PanelOf(event->accessibleInterface())) StopWaiting(entered);
  }
  PassOn(event);
}

void StartWaiting(QWidget& control) {
  static const bool watching = (before = QAccessible::installUpdateHandler(Watch), true);
  (void)watching;
  if (!IsWaiting(control)) Waiting().emplace_back(&control);
}

bool HoldsTheKeys(const QWidget& control) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && control.isAncestorOf(focus);
}

void Entered(QWidget& control) {
  StartWaiting(control);
  QTimer::singleShot(kEngineGraceMilliseconds, &control, [&control] {
    if (!IsWaiting(control)) return;
    StopWaiting(&control);
    if (!HoldsTheKeys(control)) return;
    QAccessibleEvent entered(&control, QAccessible::Focus);
    QAccessible::updateAccessibility(&entered);
  });
}

}  // namespace

void AnnounceEntries(QWidget& control) {
  QObject::connect(qApp, &QApplication::focusChanged, &control,
                   [&control](const QWidget* was, const QWidget* is) {
                     const auto inside = [&control](const QWidget* widget) {
                       return widget != nullptr && control.isAncestorOf(widget);
                     };
                     if (QAccessible::isActive() && inside(is) && !inside(was)) Entered(control);
                   });
  QObject::connect(&control, &QObject::destroyed, [&control] { StopWaiting(&control); });
}
