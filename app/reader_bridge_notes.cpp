// Qt's accessibility bridge's notes about a screen reader's questions, kept off stderr.
// SPDX-License-Identifier: MIT
#include "reader_bridge_notes.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcReaderBridge, "pellandor.reader.bridge", QtWarningMsg)

struct cBridgeNote {
  const char* category;  // Qt 6.4 writes them uncategorised, Qt 6.8 in the bridge's own
  const char* opening;
};

constexpr cBridgeNote kNotes[] = {
    // A reader slower than the bridge's time limit for a key (a busy machine,
    // a sanitized build): the bridge delivers the key itself, so the game still
    // gets it, and the second note comes when the late answer arrives.
    {"default", "QSpiApplication::keyEventError"},
    {"default", "QSpiApplication::notifyKeyboardListenerCallback with no queued key called"},
    // A reader asking about an object already gone: the page's, after its
    // renderer came back, or a cell's after the farm was reset.
    {"qt.accessibility.atspi", "Could not find accessible on path"},
    // Orca 48 asks for window events Qt 6.8 does not send.
    {"qt.accessibility.atspi", "Subscription string not handled"},
};

bool IsBridgeNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg) return false;
  const char* category = context.category != nullptr ? context.category : "default";
  for (const cBridgeNote& note : kNotes) {
    if (qstrcmp(category, note.category) == 0 && message.startsWith(QLatin1String(note.opening)))
      return true;
  }
  return false;
}

}  // namespace

bool TakeReaderBridgeNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                          QtMessageHandler next) {
  if (!IsBridgeNote(type, context, message)) return false;
  if (lcReaderBridge().isInfoEnabled()) {
    const QMessageLogContext moved(context.file, context.line, context.function,
                                   lcReaderBridge().categoryName());
    next(QtInfoMsg, moved, message);
  }
  return true;
}
