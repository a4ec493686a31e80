// The keys Qt holds for a screen reader's answer, let go as the game ends.
// SPDX-License-Identifier: MIT
#include "reader_held_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

// The bridge's time limit for a reader's answer, and a little for the answer's way back.
constexpr int kHeldMilliseconds = 100 + 50;

// Keys the bridge hands back once the game has ended go nowhere: the player
// is done with the window.
class cEndedKeys : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  }
};

}  // namespace

// The bridge keeps a copy of each key it holds and frees it only when it has
// delivered it or been told the reader took it: a key still held as the
// application goes (the game closed or ended by a signal just after a key)
// is never freed. Its answers come through the event loop.
void LetHeldKeysGo() {
  if (!QAccessible::isActive()) return;
  cEndedKeys ended;
  QCoreApplication::instance()->installEventFilter(&ended);
  QEventLoop waiting;
  QTimer::singleShot(kHeldMilliseconds, &waiting, &QEventLoop::quit);
  waiting.exec();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::instance()->removeEventFilter(&ended);
}
