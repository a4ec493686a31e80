// The one limiter of the panel's streams, held to sequences of times.
// SPDX-License-Identifier: MIT
#include "panel/rate_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct LimitCase {
  const char* name;
  int count;
  std::int64_t window;
  std::vector<std::int64_t> times;
  std::vector<bool> allowed;
};

void PrintTo(const LimitCase& limitCase, std::ostream* out) { *out << limitCase.name; }

class RateLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(RateLimit, LetsThroughWhatTheWindowHasRoomFor) {
  const LimitCase& limitCase = GetParam();
  cRateLimit limit(limitCase.count, limitCase.window);
  int refused = 0;
  for (std::size_t i = 0; i < limitCase.times.size(); ++i) {
    const bool allowed = limit.Allow(limitCase.times[i]);
    EXPECT_EQ(allowed, limitCase.allowed[i]) << "event " << i << " at " << limitCase.times[i];
    refused += allowed ? 0 : 1;
  }
  EXPECT_EQ(limit.TakeRefused(), refused);
  EXPECT_EQ(limit.TakeRefused(), 0) << "a count is taken once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateLimit,
    testing::Values(
        LimitCase{"ThreeInASecond", 3, 1000, {0, 1, 2, 3, 999, 1000}, {1, 1, 1, 0, 0, 1}},
        // A sliding window: a burst across a second's boundary is held too.
        LimitCase{"BurstAcrossTheBoundary", 2, 1000, {990, 995, 1000, 1010, 1990}, {1, 1, 0, 0, 1}},
        LimitCase{
            "RefusedEventsTakeNoRoom", 1, 100, {0, 50, 99, 100, 150, 200}, {1, 0, 0, 1, 0, 1}},
        LimitCase{"SameInstant", 2, 10, {5, 5, 5, 15, 15, 15}, {1, 1, 0, 1, 1, 0}}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Whatever the times, no window of the limit's length ever holds more than its count.
TEST(RateLimitRule, NoWindowHoldsMoreThanTheCount) {
  constexpr int kCount = 5;
  constexpr std::int64_t kWindow = 1000;
  cRateLimit limit(kCount, kWindow);
  std::vector<std::int64_t> through;
  std::uint32_t seed = 12345;
  std::int64_t now = 0;
  for (int i = 0; i < 5000; ++i) {
    seed = seed * 1664525U + 1013904223U;
    now += (seed >> 24) % 7 == 0 ? static_cast<std::int64_t>(seed >> 16) % 900 : seed % 3;
    if (limit.Allow(now)) through.push_back(now);
  }
  ASSERT_GT(through.size(), 100U) << "the sequence must let a fair number through";
  for (std::size_t i = kCount; i < through.size(); ++i) {
    EXPECT_GE(through[i] - through[i - kCount], kWindow) << "event " << i;
  }
}

}  // namespace
