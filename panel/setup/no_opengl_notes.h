// Qt's notes that the game's process has no OpenGL, which is how it draws the panel.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

/// With the panel drawn in software the game's process has no OpenGL, and Qt
/// says so twice on every start, as plain warnings ("Cannot create platform
/// OpenGL context", "No suitable graphics backend found"; on Wayland, that it
/// failed to load the client buffer integration "none", and which ones there
/// are). Qt 6.8's engine adds the notes of its probe for the GPU's vendor at start
/// (QRhiGles2 and the offscreen surface, the Vulkan instance, "Unable to detect GPU
/// vendor."). Those notes, and nothing else, go to the logging category `pellandor.web.opengl`
/// instead, off unless turned on (QT_LOGGING_RULES="pellandor.web.opengl.info=true").
/// True when `message` was one of those notes, handed to `next` under the
/// category or dropped.
bool TakeNoOpenGlNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                      QtMessageHandler next);
