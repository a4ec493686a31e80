// At most so many of something in any window of time: the one limiter of the panel's streams.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>

/// Lets at most `count` events through in any `windowMilliseconds`, a sliding
/// window, and counts those it refuses. The time is the caller's, in
/// milliseconds on a clock that never goes back, so the rule can be held to
/// any sequence of times. Not thread-safe: a caller shared by threads locks.
class cRateLimit {
 public:
  cRateLimit(int count, std::int64_t windowMilliseconds)
      : count(count), windowMilliseconds(windowMilliseconds) {}

  /// Counts one event at `now`; false, and one more refused, when it is over.
  bool Allow(std::int64_t now) {
    while (!recent.empty() && now - recent.front() >= windowMilliseconds) recent.pop_front();
    if (static_cast<int>(recent.size()) >= count) {
      ++refused;
      return false;
    }
    recent.push_back(now);
    return true;
  }

  /// How many were refused since the last call; zero again after it.
  int TakeRefused() {
    const int taken = refused;
    refused = 0;
    return taken;
  }

 private:
  const int count;
  const std::int64_t windowMilliseconds;
  std::deque<std::int64_t> recent;  // times of the events let through in the window
  int refused = 0;
};
