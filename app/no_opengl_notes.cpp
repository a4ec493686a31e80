// Qt's notes that the game's process has no OpenGL, which is how it draws the panel.
// SPDX-License-Identifier: MIT
#include "no_opengl_notes.h"

#include <QLoggingCategory>
#include <QString>

namespace {

Q_LOGGING_CATEGORY(lcNoOpenGl, "pellandor.web.opengl", QtWarningMsg)

QtMessageHandler previousHandler = nullptr;

// Qt's own words, from the xcb platform and from the web engine.
bool IsNoOpenGlNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg) return false;
  if (context.category != nullptr && qstrcmp(context.category, "default") != 0) return false;
  const QString note = message.trimmed();
  return note == QLatin1String(
                     "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL "
                     "are enabled") ||
         note == QLatin1String("No suitable graphics backend found");
}

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (!IsNoOpenGlNote(type, context, message)) {
    previousHandler(type, context, message);
  } else if (lcNoOpenGl().isInfoEnabled()) {
    const QMessageLogContext moved(context.file, context.line, context.function,
                                   lcNoOpenGl().categoryName());
    previousHandler(QtInfoMsg, moved, message.trimmed());
  }
}

}  // namespace

void QuietNoOpenGlNotes() {
  if (previousHandler != nullptr) return;
  previousHandler = qInstallMessageHandler(HandleMessage);
}
