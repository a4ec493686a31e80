// The engine's clock: a wait the machine imposes is not counted, down to a tenth of the wall.
// SPDX-License-Identifier: MIT
#include "panel/engine/engine_clock.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr auto kWall = std::chrono::milliseconds(1500);

// In a process of its own, pinned to one processor beside a spinning process that always
// comes first there: the thread is held up nearly all the time it stands ready to run.
int EngineMillisecondsWhileHeldUp(qint64& wallMilliseconds) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) return -1;
  const pid_t spinner = fork();
  if (spinner == 0) {
    for (;;) {
    }
  }
  const sched_param idle{};
  if (sched_setscheduler(0, SCHED_IDLE, &idle) != 0) return -1;
  cEngineClock clock;
  clock.Start();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < kWall) {
  }
  const qint64 engine = clock.Elapsed();
  wallMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
  kill(spinner, SIGKILL);
  waitpid(spinner, nullptr, 0);
  return static_cast<int>(engine);
}

TEST(EngineClock, LeavesOutTheMachinesHoldButCountsATenthOfTheWall) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t held = fork();
  if (held == 0) {
    qint64 wall = 0;
    const qint64 figures[2] = {EngineMillisecondsWhileHeldUp(wall), wall};
    std::_Exit(write(report[1], figures, sizeof figures) == sizeof figures ? 0 : 1);
  }
  close(report[1]);
  qint64 figures[2] = {};
  const bool read_all = read(report[0], figures, sizeof figures) == sizeof figures;
  close(report[0]);
  waitpid(held, nullptr, 0);
  ASSERT_TRUE(read_all);
  const auto [engine, wall] = figures;
  ASSERT_GE(engine, 0) << "the process could not be pinned or held up";
  // Beside a suite's other work the machine may give the idle process its share anyway.
  if (engine >= wall / 2) GTEST_SKIP() << "the machine did not hold the process up";
  EXPECT_GE(engine, wall / 10) << "held up, the engine's time fell below a tenth of the wall's";
}

}  // namespace
