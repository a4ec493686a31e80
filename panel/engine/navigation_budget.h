// How often the page may move the panel to another page.
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <deque>

/// A page that reloads itself or refreshes to another page in a loop would
/// keep the engine, and with it the game's process, busy for good. At most
/// kNavigations main-frame navigations are let through in any kWindowSeconds;
/// the rest are refused and the panel stays where it is.
class cNavigationBudget {
 public:
  static constexpr int kNavigations = 5;
  static constexpr int kWindowSeconds = 5;

  /// Counts one navigation; false when it is over the budget.
  bool Allow();

 private:
  QElapsedTimer clock;
  std::deque<qint64> recent;  // milliseconds on `clock` of the navigations let through
};
