// What a page writes to its console: nowhere, unless a developer asks for it.
// SPDX-License-Identifier: MIT
#include "page_console.h"

#include <QLoggingCategory>

#include "panel/log_line.h"

namespace {

// Off by default: only warnings and above, and the console is written at info.
Q_LOGGING_CATEGORY(lcPageConsole, "pellandor.web.console", QtWarningMsg)

}  // namespace

QString cPageConsole::Clean(const QString& text) { return CleanLogLine(text, kMaxCharacters); }

bool cPageConsole::MayWrite() {
  if (!second.isValid() || second.elapsed() >= 1000) {
    second.start();
    linesThisSecond = 0;
  }
  return ++linesThisSecond <= kLinesPerSecond;
}

void cPageConsole::Write(const QString& message, int line, const QString& source) {
  if (!lcPageConsole().isInfoEnabled()) return;
  if (!MayWrite()) {
    ++dropped;
    return;
  }
  if (dropped > 0) {
    qCInfo(lcPageConsole, "(%d lines of the page left out)", dropped);
    dropped = 0;
  }
  qCInfo(lcPageConsole).noquote() << Clean(
      QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line));
}
