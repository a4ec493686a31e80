// The engine's clock and its hold: a wait the machine imposes is seen while it lasts, and left out.
// SPDX-License-Identifier: MIT
#include "panel/engine/engine_clock.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "panel/engine/engine_hold.h"
#include "tests/support/ends_with_test.h"

namespace {

using namespace std::chrono_literals;

cpu_set_t LastProcessor() {
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof allowed, &allowed);
  int last = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  }
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(last, &one);
  return one;
}

/// A thread of the test's own process, as the machine holds one of the game's: always
/// ready to run, at the scheduler's idle class, on one processor beside a process that
/// spins there and always comes first. It is given next to no processor until let go.
class cHeldThread {
 public:
  cHeldThread() : one(LastProcessor()) {
    const pid_t test = getpid();
    spinner = fork();
    if (spinner == 0) {  // ended by the kernel with a test killed or crashed
      if (!pellandor::test::EndWhenTheParentEnds(test)) _exit(0);
      sched_setaffinity(0, sizeof one, &one);
      for (;;) {
      }
    }
    worker = std::thread([this] {
      const sched_param none{};
      id = gettid();
      held = sched_setaffinity(0, sizeof one, &one) == 0 &&
             sched_setscheduler(0, SCHED_IDLE, &none) == 0;
      held.notify_all();
      while (!stopped) turns.fetch_add(1, std::memory_order_relaxed);
    });
  }
  ~cHeldThread() {
    LetGo();
    stopped = true;
    worker.join();
  }

  bool Held() {
    held.wait(std::nullopt);
    return *held.load();
  }
  /// Ends the hold, and returns once the thread has run again: the machine has then
  /// told what it waited.
  void LetGo() {
    if (spinner <= 0) return;
    kill(spinner, SIGKILL);
    waitpid(spinner, nullptr, 0);
    spinner = 0;
    const sched_param none{};
    sched_setscheduler(id, SCHED_OTHER, &none);
    const qint64 before = turns;
    while (turns == before) std::this_thread::yield();
  }

 private:
  cpu_set_t one;
  pid_t spinner = 0;
  std::atomic<pid_t> id{0};
  std::atomic<std::optional<bool>> held;
  std::atomic<qint64> turns{0};
  std::atomic<bool> stopped{false};
  std::thread worker;
};

TEST(EngineClock, LeavesOutTheMachinesHoldOnceOverButCountsATenthOfTheWall) {
  cEngineClock clock;
  clock.Start({getpid()});
  cHeldThread thread;
  ASSERT_TRUE(thread.Held()) << "the thread could not be pinned or put at the idle class";
  std::this_thread::sleep_for(1500ms);
  thread.LetGo();
  const qint64 engine = clock.Elapsed({getpid()});
  const qint64 wall = clock.WallElapsed();
  EXPECT_LT(engine, wall / 2) << "the engine's " << engine << " ms of " << wall
                              << " on the wall: the hold was counted";
  EXPECT_GE(engine, wall / cEngineClock::kMostHeldUp)
      << "held up, the engine's time fell below a tenth of the wall's";
}

constexpr auto kBetweenLooks = 250ms;

// How many of `looks` looks, a quarter of a second apart, found the engine held up.
int HeldLooks(int looks) {
  cEngineHold hold;
  hold.Look();
  int held = 0;
  for (int look = 0; look < looks; ++look) {
    std::this_thread::sleep_for(kBetweenLooks);
    held += hold.Look() ? 1 : 0;
  }
  return held;
}

// Whether one of `looks` looks, a quarter of a second apart, was sure nothing held the engine.
bool SureWithin(int looks) {
  cEngineHold hold;
  for (int look = 0; look < looks; ++look) {
    if (!hold.Look()) return true;
    std::this_thread::sleep_for(kBetweenLooks);
  }
  return false;
}

TEST(EngineHold, SeesAHoldWhileItLasts) {
  cHeldThread thread;
  ASSERT_TRUE(thread.Held()) << "the thread could not be pinned or put at the idle class";
  // The machine may hand the held thread a moment's processor now and then.
  EXPECT_GE(HeldLooks(4), 3);
}

// Once a hold is over, or beside a thread that is busy but runs, the look is sure, soon,
// that nothing holds the engine up, however busy the machine's other processors are.
enum class cFree { kAfterAHold, kBesideABusyThread };

void PrintTo(cFree free, std::ostream* out) {
  *out << (free == cFree::kAfterAHold ? "after a hold" : "beside a busy thread");
}

class EngineHoldFree : public testing::TestWithParam<cFree> {};

TEST_P(EngineHoldFree, IsSureSoonThatNothingHoldsTheEngine) {
  std::atomic<bool> stopped{false};
  std::thread busy;
  if (GetParam() == cFree::kAfterAHold) {
    cHeldThread thread;
    ASSERT_TRUE(thread.Held());
    std::this_thread::sleep_for(500ms);
  } else {
    busy = std::thread([&stopped] {
      while (!stopped) {
      }
    });
  }
  EXPECT_TRUE(SureWithin(20)) << "every look for 5 s found a thread held up";
  stopped = true;
  if (busy.joinable()) busy.join();
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineHoldFree,
                         testing::Values(cFree::kAfterAHold, cFree::kBesideABusyThread),
                         [](const auto& info) {
                           return info.param == cFree::kAfterAHold ? "AfterAHold"
                                                                   : "BesideABusyThread";
                         });

}  // namespace
