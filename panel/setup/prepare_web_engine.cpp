// The engine's half of the process's set-up, before the application object.
// SPDX-License-Identifier: MIT
#include "engine_flags.h"
#include "engine_voice.h"
#include "no_opengl_notes.h"
#include "page_readers.h"
#include "panel/panel.h"

void PrepareWebEngine() {
  SetEngineFlags();
  LetReadersReadPages();
  QuietEngineVoice();
}

// The engine's notes first, then the OpenGL ones: the two never overlap, so
// the order only saves the OpenGL look-up for the engine's own lines.
bool TakePanelMessage(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      QtMessageHandler next) {
  return TakeEngineNote(type, message) || TakeNoOpenGlNote(type, context, message, next);
}
