// A line a screen reader says of its own accord, for what the panel does that no focus shows.
// SPDX-License-Identifier: MIT
#include "reader_notice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace {

// The notice a reader is shown: a notification of the panel's, reached only
// through its event, so it is never among the window's objects that a
// reader's review walks.
class cNoticeAccessible : public QAccessibleObject {
 public:
  cNoticeAccessible(QObject* notice, QWidget& panel, QString words)
      : QAccessibleObject(notice), panel(&panel), words(std::move(words)) {}

  QAccessibleInterface* parent() const override {
    return panel ? QAccessible::queryAccessibleInterface(panel.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? words : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QRect rect() const override { return panel ? panel->rect() : QRect(); }

 private:
  QPointer<QWidget> panel;
  QString words;
};

}  // namespace

// The last notice lives until the next one, so a reader that asks about it
// a little later still finds it.
void TellReaders(QWidget& panel, const QString& words) {
  if (!QAccessible::isActive()) return;
  static QPointer<QObject> last;
  delete last.data();
  auto* notice = new QObject(&panel);
  last = notice;
  auto* accessible = new cNoticeAccessible(notice, panel, words);
  QAccessible::registerAccessibleInterface(accessible);
  QAccessibleEvent shown(accessible, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
