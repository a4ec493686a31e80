// The process's one message handler, and the order its parts see Qt's messages in.
// SPDX-License-Identifier: MIT
#include "message_handler.h"

#include "display_fault.h"
#include "panel/panel.h"
#include "reader_bridge_notes.h"

namespace {

QtMessageHandler qtHandler = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (HoldForTheDisplay(type, context, message)) return;
  PassOnMessage(type, context, message);
}

}  // namespace

void InstallMessageHandler() {
  if (qtHandler != nullptr) return;
  qtHandler = qInstallMessageHandler(Handle);
}

void PassOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (TakePanelMessage(type, context, message, qtHandler)) return;
  if (TakeReaderBridgeNote(type, context, message, qtHandler)) return;
  qtHandler(type, context, message);
}
