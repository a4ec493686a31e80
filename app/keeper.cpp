// The run's keeper: a process of its own that tidies up after the game, however it ends.
// SPDX-License-Identifier: MIT
#include "keeper.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>

namespace {

[[noreturn]] void Keep(int life, void (*tidy)()) {
  const pid_t keeper = fork();
  if (keeper != 0) _exit(keeper > 0 ? 0 : 1);
  setsid();
  prctl(PR_SET_NAME, "pellandor-keep");
  for (const int ending : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGPIPE}) signal(ending, SIG_IGN);
  const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int fd = 0; fd <= 2; ++fd) dup2(quiet, fd);
  dup2(life, 3);
  close_range(4, ~0U, 0);
  // Only the game's end closes the pipe; an error other than an interruption
  // means the pipe is gone too, and must not keep the keeper spinning.
  char byte;
  ssize_t got;
  while ((got = read(3, &byte, 1)) > 0 || (got < 0 && errno == EINTR)) {
  }
  tidy();
  _exit(0);
}

}  // namespace

bool StartKeeper(void (*tidy)()) {
  int life[2];
  if (pipe2(life, O_CLOEXEC) != 0) return false;
  const pid_t first = fork();
  if (first == 0) Keep(life[0], tidy);
  int status = 0;
  const bool kept = first > 0 && waitpid(first, &status, 0) == first && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
  close(life[0]);
  // The write end stays open, unseen by any process the game starts, until the game is gone.
  if (!kept) close(life[1]);
  return kept;
}
