// A thread that wakes only when the game's own thread is late to watch the panel.
// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <thread>

/// Sleeps on a deadline that whoever watches in time pushes on, and runs
/// `late` on a thread of its own only when that deadline passes. Pushing the
/// deadline wakes no one: while the game's thread is prompt, the backstop
/// costs the machine no wakeup at all.
class cGuardBackstop {
 public:
  /// `late` runs on the backstop's thread; it pushes the next deadline
  /// itself when it wants to look again.
  explicit cGuardBackstop(std::function<void()> late);
  ~cGuardBackstop();
  cGuardBackstop(const cGuardBackstop&) = delete;
  cGuardBackstop& operator=(const cGuardBackstop&) = delete;

  /// The next deadline, `milliseconds` from now; from any thread.
  void Push(int milliseconds);

  /// Waits for a look under way to end, and lets no other begin: its owner
  /// calls this while whatever `late` reaches, the backstop itself included,
  /// is still there. Called again, or by the destructor, it does nothing more.
  void Stop();

 private:
  void Run();

  std::function<void()> late;
  int deadline = -1;  // a timer descriptor: the kernel keeps the time, not a sleeping thread
  std::atomic<bool> stopping = false;
  std::thread thread;
};
