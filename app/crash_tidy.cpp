// Until the run's keeper is up, a crash takes the run's folder away itself.
// SPDX-License-Identifier: MIT
#include "crash_tidy.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array kCrashes{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
std::array<struct sigaction, kCrashes.size()> before{};
const char* tidied = nullptr;
bool guarding = false;

// Linux's own directory entries, read without the C library's allocating opendir.
struct Entry {
  ino64_t inode;
  off64_t next;
  unsigned short length;
  unsigned char type;
  char name[1];
};

// Everything inside the folder open as `folder`, depth first; the folder itself stays.
void EmptyFolder(int folder, int depth) {
  alignas(Entry) char entries[4096];
  long got;
  while ((got = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const Entry*>(entries + at);
      at += entry->length;
      const char* name = entry->name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (entry->type == DT_DIR && depth < 16) {
        const int inner = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
          EmptyFolder(inner, depth + 1);
          close(inner);
        }
        unlinkat(folder, name, AT_REMOVEDIR);
      } else {
        unlinkat(folder, name, 0);
      }
    }
  }
}

// A fault the processor raised happens again when the handler returns, now to the handlers
// there were before (a sanitizer's, or the default with its core dump), at the faulting
// instruction itself; any other crash is raised again.
bool Refaults(int signal, const siginfo_t* info) {
  const bool fault = signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL;
  return fault && info->si_code > 0;
}

void TidyAndDie(int signal, siginfo_t* info, void*) {
  StopTidyingOnCrash();
  const int folder = open(tidied, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    EmptyFolder(folder, 0);
    close(folder);
    rmdir(tidied);
  }
  if (!Refaults(signal, info)) raise(signal);
}

}  // namespace

void TidyOnCrash(const char* folder) {
  tidied = folder;
  struct sigaction action = {};
  action.sa_sigaction = TidyAndDie;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &action, &before[i]);
  guarding = true;
}

void StopTidyingOnCrash() {
  if (!guarding) return;
  guarding = false;
  for (std::size_t i = 0; i < kCrashes.size(); ++i) sigaction(kCrashes[i], &before[i], nullptr);
}
