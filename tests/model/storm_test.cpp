// Long random storms of every event a game can get, each one checked against the reference game.
// SPDX-License-Identifier: MIT
// The painted board is checked pixel by pixel every so often.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <type_traits>

#include "paint/game_screen.h"
#include "tests/support/board_pixels.h"
#include "tests/support/clock.h"
#include "tests/support/game_events.h"
#include "tests/support/reference_game.h"

using namespace pellandor::test;

namespace {

constexpr std::uint64_t kSeeds[] = {1,   2,   3,   5,   8,   13,   21,   34,   55,   89,
                                    144, 233, 377, 610, 987, 1597, 2584, 4181, 6765, 1'800'000'000};
constexpr int kSeedCount = static_cast<int>(std::size(kSeeds));
constexpr int kRuleEventsPerSeed = 50'000;
// A laid tile repaints the whole farm, a third of a millisecond, so the painted
// storms are shorter and look at every pixel only now and then.
constexpr int kPaintedEventsPerSeed = 2'000;
constexpr int kPixelCheckEvery = 250;
static_assert(kSeedCount * kRuleEventsPerSeed >= 1'000'000);

class SeededChoices {
 public:
  explicit SeededChoices(std::uint64_t seed) : engine(seed) {}
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }

 private:
  std::mt19937_64 engine;
};

// What a storm went through, to show it was worth running.
struct Tally {
  int events = 0;
  std::array<int, kMaxFarmSize + 1> finishedBySize{};
  int resetsInPlay = 0;
  int fullyWatered = 0;
};

cGame& GameOf(cGame& game) { return game; }
cGame& GameOf(cGameScreen& screen) { return *screen.game; }

testing::AssertionResult ShowsTheGame(const cGameScreen& screen) {
  const cGame& game = *screen.game;
  auto farm = SamePixels(screen.ImgFarm, [&](int x, int y) { return FarmPixel(*game.farm, x, y); });
  if (!farm) return farm << " on the farm image";
  auto seq = SamePixels(screen.ImgSeq, [&](int x, int y) { return SeqPixel(game, x, y); });
  if (!seq) return seq << " on the preview strip";
  return testing::AssertionSuccess();
}

void Count(Tally& tally, const GameEvent& event, GameState before, const cGame& game) {
  ++tally.events;
  if (before != GameState::Playing) return;
  if (event.kind == EventKind::Reset) ++tally.resetsInPlay;
  if (game.State() != GameState::Finished) return;
  const int n = game.farm->size;
  ++tally.finishedBySize[n];
  tally.fullyWatered += game.farm->CountWatered() == n * n;
}

// Stops at the first event after which the game is not what the reference says.
template <typename Target>
void RunStorm(Target& target, std::uint64_t seed, int events, Tally& tally) {
  cGame& game = GameOf(target);
  SeededChoices choices(seed);
  ReferenceGame reference;
  std::int64_t clock = kT0;
  for (int i = 0; i < events; ++i) {
    const GameEvent event = NextEvent(choices, game, clock);
    const GameState before = game.State();
    auto where = [&] {
      return "seed " + std::to_string(seed) + ", event " + std::to_string(i) + " (" +
             Describe(event) + "): ";
    };
    std::string difference;
    try {
      difference = reference.AfterEvent(event, Apply(target, event), game);
    } catch (const std::exception& error) {
      difference = std::string("threw ") + error.what();
    }
    if (!difference.empty()) {
      ADD_FAILURE() << where() << difference;
      return;
    }
    Count(tally, event, before, game);
    if constexpr (std::is_same_v<Target, cGameScreen>) {
      if ((i + 1) % kPixelCheckEvery != 0 && i + 1 != events) continue;
      const testing::AssertionResult shown = ShowsTheGame(target);
      if (!shown) {
        ADD_FAILURE() << where() << shown.message();
        return;
      }
    }
  }
}

void Report(const char* storm, std::uint64_t seed, const Tally& tally) {
  int finished = 0;
  for (int games : tally.finishedBySize) finished += games;
  testing::Test::RecordProperty("events", tally.events);
  std::cout << storm << " storm, seed " << seed << ": " << tally.events << " events, " << finished
            << " games finished (" << tally.fullyWatered << " watered to the last cell), "
            << tally.resetsInPlay << " abandoned\n";
}

}  // namespace

class Storm : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Storm, EveryEventKeepsTheRules) {
  const std::uint64_t seed = GetParam();
  cGame game(static_cast<std::int64_t>(seed));
  Tally tally;
  RunStorm(game, seed, kRuleEventsPerSeed, tally);
  ASSERT_EQ(tally.events, kRuleEventsPerSeed);
  Report("rules", seed, tally);
  // Worth running only if games of every size reached their end and some were abandoned.
  for (int n = kMinFarmSize; n <= kMaxFarmSize; ++n) EXPECT_GT(tally.finishedBySize[n], 0) << n;
  EXPECT_GT(tally.resetsInPlay, 0);
}

TEST_P(Storm, PaintedBoardShowsTheGame) {
  const std::uint64_t seed = GetParam();
  cGameScreen screen(static_cast<std::int64_t>(seed));
  Tally tally;
  RunStorm(screen, seed, kPaintedEventsPerSeed, tally);
  ASSERT_EQ(tally.events, kPaintedEventsPerSeed);
  Report("painted", seed, tally);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Storm, testing::ValuesIn(kSeeds),
                         [](const testing::TestParamInfo<std::uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });
