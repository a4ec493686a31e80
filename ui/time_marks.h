// The countdown's marks: when the seconds left are worth saying.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

/// Follows the seconds left as the countdown shows them and picks out the
/// moments a player hears: once a game each at 30 and 10 seconds left and at
/// 0, never every second. A mark is passed when the seconds shown go from above
/// it to it or below; a clock that jumps past several at once gives only where
/// it stands now, and a clock set back says no mark twice.
class cTimeMarks {
 public:
  static constexpr int kMarks[] = {30, 10, 0};

  /// `seconds` left are shown in the game started at `start`: the seconds to
  /// say when they pass a mark not yet said in this game, else nothing.
  std::optional<int> Shown(std::int64_t start, int seconds) {
    if (start != game) {
      game = start;
      said = 0;
      last.reset();
    }
    bool passed = false;
    for (unsigned mark = 0; mark < std::size(kMarks); ++mark) {
      const bool due = last && *last > kMarks[mark] && seconds <= kMarks[mark];
      if (!due || (said & (1u << mark))) continue;
      said |= 1u << mark;
      passed = true;
    }
    last = seconds;
    return passed ? std::optional(seconds) : std::nullopt;
  }

 private:
  std::int64_t game = -1;
  unsigned said = 0;        // one bit for each mark said in this game
  std::optional<int> last;  // the seconds shown before, none yet in this game
};
