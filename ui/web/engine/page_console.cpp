// What a page writes to its console: nowhere, unless a developer asks for it.
// SPDX-License-Identifier: MIT
#include "page_console.h"

#include <QLoggingCategory>

namespace {

// Off by default: only warnings and above, and the console is written at info.
Q_LOGGING_CATEGORY(lcPageConsole, "pellandor.web.console", QtWarningMsg)

// Controls (C0, DEL, C1), and the invisible marks that reorder or hide text
// on a terminal: line and paragraph separators, bidirectional overrides.
bool IsControl(QChar c) {
  return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
         c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

}  // namespace

QString cPageConsole::Clean(const QString& text) {
  QString line;
  line.reserve(std::min<qsizetype>(text.size(), kMaxCharacters + 1));
  bool spaced = false;
  for (const QChar c : text) {
    // …, never between the two halves of a character outside the basic plane.
    if (line.size() >= kMaxCharacters - (c.isHighSurrogate() ? 1 : 0)) return line + QChar(0x2026);
    const bool blank = IsControl(c) || c.isSpace();
    if (blank && spaced) continue;
    line += blank ? QChar(u' ') : c;
    spaced = blank;
  }
  return line;
}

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
