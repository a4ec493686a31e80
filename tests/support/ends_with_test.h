// A process a test starts ends with the test's own process, however that one ends.
// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>

namespace pellandor::test {

/// Called in a child just forked from `parent`: the kernel kills the child as
/// soon as the thread that forked it ends, which for a test is its process. A
/// crashed or killed test runs no destructor, so only the kernel can end what
/// it started. False when the parent had already gone before the child asked.
inline bool EndWhenTheParentEnds(pid_t parent) {
  return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && getppid() == parent;
}

/// Before `process` is started from the test's main thread: it never outlives
/// the test's process, a server, an X display or the game alike.
inline void EndWithTheTest(QProcess& process) {
  const pid_t test = getpid();
  process.setChildProcessModifier([test] {
    if (!EndWhenTheParentEnds(test)) _exit(127);
  });
}

}  // namespace pellandor::test
