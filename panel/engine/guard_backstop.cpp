// A thread that wakes only when the game's own thread is late to watch the panel.
// SPDX-License-Identifier: MIT
#include "guard_backstop.h"

#include <pthread.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

void Arm(int timer, long long nanoseconds) {
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
  when.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
  timerfd_settime(timer, 0, &when, nullptr);
}

}  // namespace

cGuardBackstop::cGuardBackstop(std::function<void()> late)
    : late(std::move(late)), deadline(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC)) {
  if (deadline >= 0) thread = std::thread([this] { Run(); });
}

cGuardBackstop::~cGuardBackstop() {
  Stop();
  if (deadline >= 0) close(deadline);
}

// The timer is set to expire at once so the thread sees the stop.
void cGuardBackstop::Stop() {
  stopping = true;
  if (deadline >= 0) Arm(deadline, 1);
  if (thread.joinable()) thread.join();
}

void cGuardBackstop::Push(int milliseconds) {
  if (deadline >= 0 && !stopping) Arm(deadline, milliseconds * 1'000'000LL);
}

void cGuardBackstop::Run() {
  pthread_setname_np(pthread_self(), "pellandor-guard");  // told apart in top and /proc
  for (;;) {
    std::uint64_t expired = 0;
    const ssize_t got = read(deadline, &expired, sizeof expired);
    if (stopping) return;
    if (got == sizeof expired) {
      late();
    } else if (got < 0 && errno != EINTR && errno != EAGAIN) {
      return;  // no timer to sleep on: the game's own thread still watches
    }
  }
}
