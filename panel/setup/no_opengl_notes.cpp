// Qt's notes that the game's process has no OpenGL, which is how it draws the panel.
// SPDX-License-Identifier: MIT
#include "no_opengl_notes.h"

#include <QLoggingCategory>
#include <QString>

namespace {

Q_LOGGING_CATEGORY(lcNoOpenGl, "pellandor.web.opengl", QtWarningMsg)

bool listFollows = false;  // Wayland's list of the integrations there are comes next

// The Wayland platform's two lines on the client buffer integration "none", the
// setting that keeps OpenGL out of the process.
bool IsNoBufferIntegrationNote(const QMessageLogContext& context, const QString& note) {
  if (context.category == nullptr || qstrcmp(context.category, "qt.qpa.wayland") != 0) {
    return false;
  }
  if (note == QLatin1String("Failed to load client buffer integration: \"none\"")) {
    listFollows = true;
    return true;
  }
  const bool isList =
      listFollows && note.startsWith(QLatin1String("Available client buffer integrations:"));
  listFollows = false;
  return isList;
}

// Qt 6.8's engine asks OpenGL, then Vulkan, for the GPU's vendor as it starts, whatever
// it is told to draw with; in a process without OpenGL and on a machine without a
// Vulkan driver each step fails with a note of its own (Qt 6.11's words are the last two).
bool IsGpuProbeNote(const QString& note) {
  static const char* const kNotes[] = {
      "QRhiGles2: Failed to create temporary context",
      "QRhiGles2: Failed to create context",
      "QXcbIntegration: Cannot create platform offscreen surface, neither GLX nor EGL are enabled",
      "Failed to create platform Vulkan instance",
      "This plugin does not support createPlatformVulkanInstance",  // offscreen
      "QVulkanInstance: Failed to initialize Vulkan",
      "Unable to detect GPU vendor.",
      "Failed to create RHI for backend: OpenGL",
      "GPUInfo not initialized on GpuInfoUpdate",
  };
  for (const char* probe : kNotes) {
    if (note == QLatin1String(probe)) return true;
  }
  return note.startsWith(QLatin1String("Failed to create Vulkan instance: "));
}

// Qt's own words, from the xcb and Wayland platforms and from the web engine.
bool IsNoOpenGlNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg) return false;
  const QString note = message.trimmed();
  if (IsNoBufferIntegrationNote(context, note)) return true;
  if (context.category != nullptr && qstrcmp(context.category, "default") != 0) return false;
  return note == QLatin1String(
                     "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL "
                     "are enabled") ||
         note == QLatin1String("No suitable graphics backend found") || IsGpuProbeNote(note);
}

}  // namespace

bool TakeNoOpenGlNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      QtMessageHandler next) {
  if (!IsNoOpenGlNote(type, context, message)) return false;
  if (lcNoOpenGl().isInfoEnabled()) {
    const QMessageLogContext moved(context.file, context.line, context.function,
                                   lcNoOpenGl().categoryName());
    next(QtInfoMsg, moved, message.trimmed());
  }
  return true;
}
