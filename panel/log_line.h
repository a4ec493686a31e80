// One line of what a page or the web engine says, made safe for a developer's terminal.
// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>
#include <algorithm>

/// Controls (C0, DEL, C1), and the invisible marks that reorder or hide text
/// on a terminal: line and paragraph separators, bidirectional overrides.
inline bool IsTerminalControl(QChar c) {
  return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
         c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
}

/// `text` on one line: every run of controls and blanks one space, and at most
/// `maxCharacters` kept before an ellipsis, never between the two halves of a
/// character outside the basic plane.
inline QString CleanLogLine(const QString& text, int maxCharacters) {
  QString line;
  line.reserve(std::min<qsizetype>(text.size(), maxCharacters + 1));
  bool spaced = false;
  for (const QChar c : text) {
    if (line.size() >= maxCharacters - (c.isHighSurrogate() ? 1 : 0)) return line + QChar(0x2026);
    const bool blank = IsTerminalControl(c) || c.isSpace();
    if (blank && spaced) continue;
    line += blank ? QChar(u' ') : c;
    spaced = blank;
  }
  return line;
}
