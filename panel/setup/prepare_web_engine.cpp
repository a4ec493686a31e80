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
  QuietNoOpenGlNotes();
  QuietEngineVoice();
}
