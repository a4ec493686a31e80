// The keys Qt holds for a screen reader's answer: its notes about them, and the last ones.
// SPDX-License-Identifier: MIT
#include "reader_held_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcReaderKeys, "pellandor.reader.keys", QtWarningMsg)

// A reader slower than the bridge's time limit (a busy machine, a sanitized
// build) misses it: the bridge then delivers the held keys itself, so the
// game still gets every one, and says so in the first note; the second comes
// when the late answers arrive for keys it has already let go.
constexpr const char* kNotes[] = {
    "QSpiApplication::keyEventError",
    "QSpiApplication::notifyKeyboardListenerCallback with no queued key called",
};

bool IsHeldKeyNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg) return false;
  if (context.category != nullptr && qstrcmp(context.category, "default") != 0) return false;
  for (const char* note : kNotes) {
    if (message.startsWith(QLatin1String(note))) return true;
  }
  return false;
}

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

bool TakeHeldKeyNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                     QtMessageHandler next) {
  if (!IsHeldKeyNote(type, context, message)) return false;
  if (lcReaderKeys().isInfoEnabled()) {
    const QMessageLogContext moved(context.file, context.line, context.function,
                                   lcReaderKeys().categoryName());
    next(QtInfoMsg, moved, message);
  }
  return true;
}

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
