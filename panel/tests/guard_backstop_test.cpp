// The guard's backstop stopped in the middle of a look, as the panel's guard stops it when it goes.
// SPDX-License-Identifier: MIT
#include "panel/engine/guard_backstop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Patience for a thread to get where the test waits for it, on a busy machine.
constexpr auto kPatience = 60s;

template <typename Condition>
bool WaitFor(Condition condition) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace

// The guard's look pushes its next deadline through the guard's own pointer to
// the backstop. A backstop reset() while a look was under way left that pointer
// empty under the look: the game crashed as its panel went, on a busy machine.
// Stop() holds the going owner until the look is over, with everything there.
TEST(GuardBackstop, StopWaitsForTheLookUnderWayAndLetsNoOtherBegin) {
  std::atomic<int> looks = 0;
  std::atomic<bool> release = false;
  std::unique_ptr<cGuardBackstop> backstop;
  backstop = std::make_unique<cGuardBackstop>([&] {
    ++looks;
    while (!release) std::this_thread::sleep_for(1ms);
    backstop->Push(1);  // as the guard's look does: the pointer must still be there
  });
  backstop->Push(1);
  ASSERT_TRUE(WaitFor([&] { return looks == 1; })) << "the backstop never looked";

  std::atomic<bool> stopped = false;
  std::thread owner([&] {
    backstop->Stop();
    stopped = true;
  });
  std::this_thread::sleep_for(50ms);  // a negative check: Stop must not return meanwhile
  EXPECT_FALSE(stopped) << "Stop returned while a look was under way";
  release = true;
  owner.join();
  const int looked = looks;
  EXPECT_LE(looked, 2) << "the look's own push was followed by more";

  backstop->Push(1);  // harmless once stopped, and nothing looks again
  backstop.reset();
  EXPECT_EQ(looks, looked) << "a look began after Stop returned";
}

// A backstop whose deadline no one pushes in time looks, and goes on looking for as
// long as each look asks again.
TEST(GuardBackstop, LooksWhenTheDeadlinePassesAndAsOftenAsAsked) {
  std::atomic<int> looks = 0;
  std::unique_ptr<cGuardBackstop> backstop;
  backstop = std::make_unique<cGuardBackstop>([&] {
    if (++looks < 3) backstop->Push(1);
  });
  backstop->Push(1);
  EXPECT_TRUE(WaitFor([&] { return looks == 3; })) << "looked " << looks << " times";
  backstop->Stop();
  EXPECT_EQ(looks, 3);
}
