// Whether a line a developer's terminal shows holds no control or invisible format mark.
// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>
#include <QString>

namespace pellandor::test {

/// Checked character by character, apart from the game's own cleaning.
inline bool IsClean(const QString& line) {
  for (const QChar c : line) {
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) return false;
  }
  return true;
}

}  // namespace pellandor::test
