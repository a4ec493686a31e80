// The calendar clock of the game under test, read from a file the test writes.
// SPDX-License-Identifier: MIT
// Preloaded into the real binary (LD_PRELOAD), it answers time() alone with the number of
// seconds in the file named by FIXED_CLOCK_FILE, read afresh at each call: the game's deal
// (seeded with the clock at start-up) is the same on every run, its countdown stands
// still, and the test moves it by writing another number. Every other clock, Qt's timers
// and the web engine's among them, is the machine's own.
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* out) {
  std::time_t seconds = 0;
  if (const char* path = std::getenv("FIXED_CLOCK_FILE")) {
    if (std::FILE* file = std::fopen(path, "r")) {
      long long read = 0;
      if (std::fscanf(file, "%lld", &read) == 1) seconds = static_cast<std::time_t>(read);
      std::fclose(file);
    }
  }
  if (out) *out = seconds;
  return seconds;
}
