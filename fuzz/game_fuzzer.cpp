// The fuzzer's bytes as player and clock events, each checked against the reference game.
// SPDX-License-Identifier: MIT
// A broken rule aborts with what went wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/game.h"
#include "tests/support/clock.h"
#include "tests/support/game_events.h"
#include "tests/support/reference_game.h"

using namespace pellandor::test;

namespace {

// Each choice takes as many bytes as its range needs, so that a byte of the
// input stays one decision wherever the fuzzer moves it; past the end every
// choice is 0.
class ByteChoices {
 public:
  ByteChoices(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

  int Pick(int n) {
    std::uint32_t value = 0;
    for (std::uint64_t range = 1; range < static_cast<std::uint64_t>(n); range <<= 8) {
      value = value << 8 | (next < size ? data[next] : 0);
      ++next;
    }
    return n > 0 ? static_cast<int>(value % static_cast<std::uint32_t>(n)) : 0;
  }

  bool Left() const { return next < size; }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t next = 0;
};

// Plays the input through a new game; with `trace`, writes every event to it,
// which is what turns a finding into a regular test.
std::string Play(const std::uint8_t* data, std::size_t size, std::FILE* trace) {
  ByteChoices choices(data, size);
  const int seed = choices.Pick(1 << 16);
  if (trace) std::fprintf(trace, "game seeded %d\n", seed);
  cGame game(seed);
  ReferenceGame reference;
  std::int64_t clock = kT0;
  for (int i = 0; choices.Left(); ++i) {
    const GameEvent event = NextEvent(choices, game, clock);
    if (trace) std::fprintf(trace, "event %d: %s\n", i, Describe(event).c_str());
    std::string difference = reference.AfterEvent(event, Apply(game, event), game);
    if (!difference.empty()) return "event " + std::to_string(i) + ": " + difference;
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Play(data, size, nullptr).empty()) return 0;
  std::fprintf(stderr, "%s\n", Play(data, size, stderr).c_str());
  std::abort();
}
