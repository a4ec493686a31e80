// The web engine made light and quiet, by the variables and flags it reads as it starts.
// SPDX-License-Identifier: MIT
#include "engine_flags.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include "engine_voice.h"

namespace {

// What each of these saves is measured in docs/performance.md.
constexpr const char* kLightEngineFlags = "--renderer-process-limit=1";

void SetUnlessSet(const char* name, const char* value) {
  if (!qEnvironmentVariableIsSet(name)) qputenv(name, value);
}

// A panel drawn in software paints into the window's own raster surface, so the
// window needs no OpenGL at all: no context before the first frame (on X11 and,
// with no client buffer integration, on Wayland, where Qt would otherwise make
// an EGL context while the application object is built), and no re-created
// native window when the view arrives. Should the user ask for a
// GPU-drawn panel, the window composes through the GPU from its first frame
// instead, which Qt needs to take the view in without re-creating the window,
// and the engine draws in a context shared with the window's.
void UseLightWebEngine() {
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) {
    qputenv("QT_QUICK_BACKEND", "software");
    SetUnlessSet("QT_XCB_GL_INTEGRATION", "none");
    SetUnlessSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
  } else if (qgetenv("QT_QUICK_BACKEND") != "software") {
    SetUnlessSet("QT_WIDGETS_RHI", "1");
  }
}

// The engine's own log (every failed https handshake, every failed attempt to
// reach a session bus, the audio service's complaints) goes straight to fd 2
// from the game's process and from each of the engine's, which inherit the
// switch. Only its fatal errors are kept: the engine dies of those.
constexpr const char* kQuietEngineFlags = " --log-level=3";

// Only as root, where the engine will not start with it, is its sandbox
// switched off: by a flag rather than by Qt's variable for it, which would
// have Qt say so on every start.
void SetChromiumFlags() {
  QByteArray flags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")
                         ? qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")
                         : QByteArray(kLightEngineFlags);
  if (!EngineVoiceWanted() && !flags.contains("--log-level")) flags += kQuietEngineFlags;
  if (geteuid() == 0) flags += " --no-sandbox";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

// A normal start says nothing: the engine's report of its own set-up is for
// whoever asks for it. Rules the user sets in QT_LOGGING_RULES still win.
void QuietEngineReports() {
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

}  // namespace

void SetEngineFlags() {
  UseLightWebEngine();
  SetChromiumFlags();
  QuietEngineReports();
  // The engine, loaded later from its module, looks for this to share its
  // drawing with the window's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
