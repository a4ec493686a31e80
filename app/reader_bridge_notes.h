// Qt's accessibility bridge's notes about a screen reader's questions, kept off stderr.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

/// The bridge's part of the process's message handler. Its notes on what a
/// reader asked of the game — a key answered too late, a question about an
/// object the game has since let go, an event Qt does not offer — are about
/// the reader's timing and Qt's, not the game's: they go to the category
/// `pellandor.reader.bridge`, passed to `next` as info only when that is asked
/// for, else dropped. True when `message` was one of them.
bool TakeReaderBridgeNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                          QtMessageHandler next);
