// The keys Qt holds for a screen reader's answer: its notes about them, and the last ones.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

/// With a screen reader listening, Qt's bridge holds every key until the
/// accessibility bus says whether the reader takes it, for at most 100 ms (a
/// figure fixed inside Qt), and then delivers it itself.

/// The bridge's part of the process's message handler: its notes that a key
/// was delivered without the reader's answer go to the category
/// `pellandor.reader.keys`, passed to `next` as info only when that is asked
/// for, else dropped. True when `message` was one of them.
bool TakeHeldKeyNote(QtMsgType type, const QMessageLogContext& context, const QString& message,
                     QtMessageHandler next);

/// The game has ended its event loop: the keys the bridge still holds come
/// back (answered, or at its time limit) and are let go, so none is lost
/// inside Qt as the application goes. Only with a reader listening.
void LetHeldKeysGo();
