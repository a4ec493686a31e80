// The events a player and the clock can send a game, drawn from any stream of choices.
// SPDX-License-Identifier: MIT
// The storm test draws them with a seeded coin, the fuzz target from the fuzzer's bytes.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "model/game.h"
#include "paint/cell_pixels.h"

namespace pellandor::test {

enum class EventKind { Release, Start, Reset, TrackBar, Tick };

struct GameEvent {
  EventKind kind = EventKind::Tick;
  int x = 0, y = 0;      ///< where the mouse is released over the farm image
  int position = 0;      ///< where the track bar is moved to
  std::int64_t now = 0;  ///< the clock when Start is pressed or the timer fires
};

inline std::string Describe(const GameEvent& e) {
  switch (e.kind) {
    case EventKind::Release:
      return "release at " + std::to_string(e.x) + "," + std::to_string(e.y);
    case EventKind::Start:
      return "Start at " + std::to_string(e.now);
    case EventKind::Reset:
      return "Reset";
    case EventKind::TrackBar:
      return "track bar to " + std::to_string(e.position);
    case EventKind::Tick:
      return "tick at " + std::to_string(e.now);
  }
  return "?";
}

// How the next event is drawn; only NextEvent needs these.
namespace detail {

enum class Draw {
  ReleaseWhereWaterFlows,
  ReleaseOnEmptyCell,
  ReleaseAnywhere,
  Tick,
  TrackBar,
  Start,
  Reset
};

// How often each event comes, out of 256, while the game is Ready, Playing and
// Finished. A player starts soon after a reset and resets soon after the end but
// seldom in mid-game, so most games run to their last tile and every state gets
// its share of stray releases and ticks. Mostly the player lays each tile where
// water will reach it, so that the water spreads through half the farm rather
// than an eighth, and now and then to the last cell. Start is never drawn while
// its button is disabled, as the window allows.
struct Weight {
  Draw draw;
  int ready, playing, finished;
};
inline constexpr Weight kWeights[] = {
    {Draw::ReleaseWhereWaterFlows, 0, 100, 0},
    {Draw::ReleaseOnEmptyCell, 30, 6, 30},
    {Draw::ReleaseAnywhere, 60, 30, 60},
    {Draw::Tick, 60, 114, 60},
    {Draw::TrackBar, 30, 4, 30},
    {Draw::Start, 56, 0, 0},
    {Draw::Reset, 20, 2, 76},
};
inline constexpr int kWeightTotal = 256;

constexpr bool WeightsAddUp() {
  int ready = 0, playing = 0, finished = 0;
  for (const Weight& w : kWeights) ready += w.ready, playing += w.playing, finished += w.finished;
  return ready == kWeightTotal && playing == kWeightTotal && finished == kWeightTotal;
}
static_assert(WeightsAddUp());

template <typename Choices>
Draw PickDraw(Choices& choices, const cGame& game) {
  const GameState state = game.button1Enabled ? GameState::Ready : game.State();
  int left = choices.Pick(kWeightTotal);
  for (const Weight& w : kWeights) {
    const int weight = state == GameState::Ready     ? w.ready
                       : state == GameState::Playing ? w.playing
                                                     : w.finished;
    if (left < weight) return w.draw;
    left -= weight;
  }
  return Draw::Tick;
}

// One coordinate of a release anywhere: from far outside the image to far past
// it, on either side of the edge between two cells (-60 | -59, -1 | 0, 539 | 540 …),
// anywhere inside a cell, or as far as an int goes.
template <typename Choices>
int Coordinate(Choices& choices) {
  const int how = choices.Pick(16);
  if (how < 6) return choices.Pick(2601) - 1000;
  if (how < 11) return 60 * (choices.Pick(13) - 2) + choices.Pick(3) - 1;
  if (how < 15) return 60 * (choices.Pick(12) - 1) + choices.Pick(60);
  return choices.Pick(2) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Any pixel of a cell; for the first column or row also the 59 pixels before
// it, which truncating division still counts for that cell.
template <typename Choices>
int PixelIn(Choices& choices, int cell) {
  return cell == 0 ? choices.Pick(119) - 59 : 60 * cell + choices.Pick(60);
}

// Whether `tile`, laid at (column, row), would meet a watered ditch that opens toward it.
inline bool TakesWater(const cFarm& farm, const cBlock& tile, int column, int row) {
  for (const cSide& side : kSides) {
    const int c = column + side.dc, r = row + side.dr;
    if (!farm.Contains(c, r) || farm.block[c][r]->dry) continue;
    if (FaceEachOther(tile, side, *farm.block[c][r])) return true;
  }
  return false;
}

// The cell the choice lands on among those `wanted`; among the empty ones if
// none is wanted, and among all once there is no empty one.
template <typename Choices, typename Wanted>
std::pair<int, int> AimedCell(Choices& choices, const cFarm& farm, Wanted wanted) {
  auto empty = [&](int column, int row) { return farm.block[column][row]->IsEmpty(); };
  auto any = [](int, int) { return true; };
  auto count = [&](auto which) {
    int cells = 0;
    for (int column = 0; column < farm.size; ++column) {
      for (int row = 0; row < farm.size; ++row) cells += which(column, row);
    }
    return cells;
  };
  auto pick = [&](auto which, int cells) {
    int left = choices.Pick(cells);
    for (int column = 0; column < farm.size; ++column) {
      for (int row = 0; row < farm.size; ++row) {
        if (which(column, row) && left-- == 0) return std::pair(column, row);
      }
    }
    return std::pair(0, 0);
  };
  auto wantedAndEmpty = [&](int column, int row) {
    return empty(column, row) && wanted(column, row);
  };
  if (const int cells = count(wantedAndEmpty)) return pick(wantedAndEmpty, cells);
  if (const int cells = count(empty)) return pick(empty, cells);
  return pick(any, farm.size * farm.size);
}

// The clock mostly runs on a second at a time, but it also stands still, leaps
// far ahead, and is set back a little or a lot.
template <typename Choices>
std::int64_t ClockStep(Choices& choices) {
  switch (choices.Pick(8)) {
    case 0:
      return 0;
    case 1:
      return choices.Pick(300);
    case 2:
      return 1'000'000 + choices.Pick(1000);
    case 3:
      return -1 - choices.Pick(300);
    case 4:
      return -1'000'000 - choices.Pick(1000);
    default:
      return 1;
  }
}

}  // namespace detail

/// Draws the next event for `game` from `choices`, whose Pick(n) gives 0 … n − 1,
/// and moves `clock` on when the event is a tick.
template <typename Choices>
GameEvent NextEvent(Choices& choices, const cGame& game, std::int64_t& clock) {
  using namespace detail;
  GameEvent e;
  const Draw draw = PickDraw(choices, game);
  switch (draw) {
    case Draw::ReleaseWhereWaterFlows:
    case Draw::ReleaseOnEmptyCell: {
      const cBlock* tile = game.seqIndex >= 0 && game.seqIndex < kSequenceCapacity
                               ? game.seq[game.seqIndex].get()
                               : nullptr;
      const bool lookForWater = draw == Draw::ReleaseWhereWaterFlows && tile;
      const auto [column, row] = AimedCell(choices, *game.farm, [&](int c, int r) {
        return lookForWater && TakesWater(*game.farm, *tile, c, r);
      });
      e.kind = EventKind::Release;
      e.x = PixelIn(choices, column);
      e.y = PixelIn(choices, row);
      break;
    }
    case Draw::ReleaseAnywhere:
      e.kind = EventKind::Release;
      e.x = Coordinate(choices);
      e.y = Coordinate(choices);
      break;
    case Draw::Tick:
      e.kind = EventKind::Tick;
      clock += ClockStep(choices);
      break;
    case Draw::TrackBar:
      e.kind = EventKind::TrackBar;
      e.position = kMinFarmSize + choices.Pick(kMaxFarmSize - kMinFarmSize + 1);
      break;
    case Draw::Start:
      e.kind = EventKind::Start;
      break;
    case Draw::Reset:
      e.kind = EventKind::Reset;
      break;
  }
  e.now = clock;
  return e;
}

/// Hands `event` to a cGame, or to a cGameScreen that also paints; returns
/// whether a release laid a tile.
template <typename Target>
bool Apply(Target& target, const GameEvent& event) {
  switch (event.kind) {
    case EventKind::Release:
      return target.Place(CellAt(event.x, event.y));
    case EventKind::Start:
      target.Start(event.now);
      break;
    case EventKind::Reset:
      target.Reset();
      break;
    case EventKind::TrackBar:
      target.TrackBar1Change(event.position);
      break;
    case EventKind::Tick:
      target.Tick(event.now);
      break;
  }
  return false;
}

}  // namespace pellandor::test
