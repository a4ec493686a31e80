// What a page writes to its console: nowhere, unless a developer asks for it.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "panel/rate_limit.h"

/// The page's console lines go to the logging category
/// `pellandor.web.console`, which is off unless turned on (for instance
/// QT_LOGGING_RULES="pellandor.web.console.info=true"). Even then a page
/// cannot forge lines in the player's terminal or flood it: each message is
/// one line with where it came from, without control characters, at most
/// kMaxCharacters long, and at most kLinesPerSecond are written in any
/// second, with one line for how many were left out.
class cPageConsole {
 public:
  static constexpr int kMaxCharacters = 300;
  static constexpr int kLinesPerSecond = 10;

  cPageConsole() { clock.start(); }

  /// One message of the page, with where it came from.
  void Write(const QString& message, int line, const QString& source);

  /// The message as it would be written: one line, cleaned and capped.
  static QString Clean(const QString& text);

 private:
  QElapsedTimer clock;
  cRateLimit limit{kLinesPerSecond, 1000};
};
