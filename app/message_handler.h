// The process's one message handler, and the order its parts see Qt's messages in.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

/// Installs, once and before the application object, the one handler of Qt's
/// messages. Each message goes, in this order, to:
///   1. the watch for a missing display, which holds every message from just
///      before the application object until the display is found;
///   2. the web panel, which takes its notes about the engine, the desktop and
///      OpenGL into its own categories;
///   3. Qt's notes of keys it held for a screen reader and delivered unanswered,
///      which go to a category of their own;
///   4. the handler that was there before: Qt's own.
void InstallMessageHandler();

/// A message from step 2 on: what the display's watch passes on.
void PassOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);
