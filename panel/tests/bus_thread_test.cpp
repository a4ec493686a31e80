// The guard's reading of one thread's processor time, against the thread's own clock.
// SPDX-License-Identifier: MIT
#include "panel/engine/bus_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <thread>

namespace {

qint64 ThreadClock() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return qint64{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

// A thread of the given name that works until it has run `nanoseconds`, then
// reports what its own clock says and waits to be let go.
class cBusyThread {
 public:
  cBusyThread(const char* name, qint64 nanoseconds) {
    worker = std::thread([this, name, nanoseconds] {
      pthread_setname_np(pthread_self(), name);
      volatile unsigned sink = 0;
      while (ThreadClock() < nanoseconds) sink = sink * 33 + 1;
      ran = ThreadClock();
      ran.notify_all();
      release.wait(false);  // asleep, using no more time
    });
    ran.wait(0);
  }
  ~cBusyThread() {
    release = true;
    release.notify_all();
    worker.join();
  }
  qint64 Ran() const { return ran; }

 private:
  std::atomic<qint64> ran{0};
  std::atomic<bool> release{false};
  std::thread worker;
};

constexpr qint64 kMillisecond = 1'000'000;

TEST(BusThread, ReadsTheNamedThreadAloneAsItsOwnClockDoes) {
  const cBusyThread counted("PellandorBusy", 40 * kMillisecond);
  const cBusyThread other("PellandorOther", 80 * kMillisecond);
  const qint64 read = OwnThreadCpuNanoseconds("PellandorBusy");
  // Between its clock's reading and ours the thread only goes to sleep.
  EXPECT_GE(read, counted.Ran());
  EXPECT_LT(read, counted.Ran() + 5 * kMillisecond) << "the other thread's time was counted";
}

// The thread is found once and kept: when it ends, the next with the name is found.
TEST(BusThread, FindsTheNameAgainOnceItsThreadHasEnded) {
  qint64 first = 0;
  {
    const cBusyThread counted("PellandorAgain", 40 * kMillisecond);
    first = OwnThreadCpuNanoseconds("PellandorAgain");
    EXPECT_GE(first, counted.Ran());
  }
  const cBusyThread next("PellandorAgain", 80 * kMillisecond);
  const qint64 read = OwnThreadCpuNanoseconds("PellandorAgain");
  EXPECT_GE(read, next.Ran()) << "the ended thread's time, " << first << " ns, was read";
  EXPECT_LT(read, next.Ran() + 5 * kMillisecond);
}

TEST(BusThread, IsNoneWhileNoThreadHasTheName) {
  EXPECT_EQ(OwnThreadCpuNanoseconds("PellandorNobody"), 0);
}

TEST(BusThread, IsTheThreadQtCarriesDBusOn) { EXPECT_STREQ(kBusThreadName, "QDBusConnection"); }

}  // namespace
