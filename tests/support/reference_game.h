// The rules of a game restated the plainest way, to hold a real game against after every event.
// SPDX-License-Identifier: MIT
// Shared by the storm test and the fuzz target.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "connectivity.h"
#include "game_events.h"
#include "model/game.h"

namespace pellandor::test {

/// What a game must hold after each event, worked out with none of its code:
/// its own ditches, its own copy of the deal, its own countdown and score, and
/// the water from the breadth-first search of connectivity.h. Only the deal
/// itself, being random, is read from the game.
class ReferenceGame {
 public:
  /// As a game stands when it is made: 9 × 9, Ready, nothing laid.
  ReferenceGame() { NewFarm(kStartFarmSize); }

  /// Follows `event`, which `game` has just handled and whose Place returned
  /// `laid`; returns the first thing the game now holds otherwise, or "".
  std::string AfterEvent(const GameEvent& event, bool laid, const cGame& game) {
    const bool mustLay = Follow(event, game);
    if (laid != mustLay) return Say("the release ", laid ? "laid" : "did not lay", " a tile");
    std::string difference = Controls(game);
    if (difference.empty()) difference = Ditches(game);
    if (difference.empty()) {
      Flood(game);
      difference = Water(game);
    }
    if (difference.empty()) difference = Tiles(game);
    return difference;
  }

 private:
  GameState state = GameState::Ready;
  int size = 0;
  int lblSize = kStartFarmSize;
  int laid = 0;  ///< tiles laid in the game in play, so also the position of the next one
  std::int64_t startTime = 0;
  int timeShown = 0;
  int score = 0;
  std::array<std::array<int, kMaxFarmSize>, kMaxFarmSize> ditches{};  ///< [column][row]
  std::array<int, kSequenceCapacity> tiles{};  ///< shapes of the deal, 0 when blank
  std::vector<std::vector<bool>> watered;      ///< [column][row]
  bool floodDue = false;  ///< the ditches changed since the water was worked out
  bool scoreDue = false;  ///< the last tile is laid and the score not yet worked out

  template <typename... Parts>
  static std::string Say(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    return text.str();
  }

  // A block's openings as four bits: up, down, right, left.
  static int Shape(const cBlock& b) {
    return (b.up ? 1 : 0) | (b.down ? 2 : 0) | (b.right ? 4 : 0) | (b.left ? 8 : 0);
  }

  // The cell a pixel of the image falls in: 60 pixels a cell, and the 59 pixels
  // before the first cell count for it, as the mouse stays with the image.
  static int CellAt(int pixel) {
    if (pixel <= -60) return -1;
    if (pixel < 0) return 0;
    return pixel / 60;
  }

  int InUse() const { return size * size; }

  void NewFarm(int n) {
    size = n;
    for (auto& column : ditches) column.fill(0);
    ditches[n / 2][0] = 1 | 2;  // the source: the inflow above, a ditch below
    tiles.fill(0);
    laid = 0;
    floodDue = true;
  }

  bool Follow(const GameEvent& event, const cGame& game) {
    switch (event.kind) {
      case EventKind::Release:
        return Lay(CellAt(event.x), CellAt(event.y));
      case EventKind::Start:
        for (int i = 0; i < InUse(); ++i) tiles[i] = game.seq[i] ? Shape(*game.seq[i]) : -1;
        state = GameState::Playing;
        laid = 0;
        startTime = event.now;
        break;
      case EventKind::Reset:
        NewFarm(lblSize);
        state = GameState::Ready;
        timeShown = score = 0;
        break;
      case EventKind::TrackBar:
        lblSize = event.position;
        break;
      case EventKind::Tick:
        if (state == GameState::Playing) {
          timeShown = static_cast<int>(std::clamp<std::int64_t>(
              kCountdownSeconds - (event.now - startTime), 0, kCountdownSeconds));
        }
        break;
    }
    return false;
  }

  bool Lay(int column, int row) {
    if (state != GameState::Playing) return false;
    if (column < 0 || row < 0 || column >= size || row >= size) return false;
    if (ditches[column][row] != 0) return false;
    ditches[column][row] = tiles[laid];
    ++laid;
    floodDue = true;
    if (laid == InUse() - 1) {
      state = GameState::Finished;
      scoreDue = true;
    }
    return true;
  }

  // The search runs on the game's farm, which Ditches has just found to hold
  // exactly our ditches. The multiplier is the size shown when the last tile is
  // laid; the seconds left and five more are for a farm watered to the last cell.
  void Flood(const cGame& game) {
    if (!floodDue) return;
    watered = ReachableFromSource(*game.farm);
    floodDue = false;
    if (!scoreDue) return;
    int wet = 0;
    for (const auto& column : watered)
      wet += static_cast<int>(std::count(column.begin(), column.end(), true));
    score = (lblSize - 3) * wet + (wet == InUse() ? timeShown + 5 : 0);
    scoreDue = false;
  }

  std::string Controls(const cGame& game) const {
    if (!game.farm || game.farm->size != size) return Say("the farm is not ", size, " x ", size);
    if (game.lblSize != lblSize) return Say("the size shown is ", game.lblSize, " not ", lblSize);
    if (game.button1Enabled != (state == GameState::Ready) || game.State() != state) {
      return Say("the game is in state ", static_cast<int>(game.State()), " not ",
                 static_cast<int>(state));
    }
    if (game.seqIndex < 0 || game.seqIndex >= kSequenceCapacity) {
      return Say("the position in the sequence is ", game.seqIndex);
    }
    // Reset leaves the position alone; Start sets it again before it is read.
    if (state != GameState::Ready && (game.seqIndex != laid || game.seqIndex > InUse() - 1)) {
      return Say("the position in the sequence is ", game.seqIndex, " not ", laid);
    }
    if (game.lblTimeUsed < 0 || game.lblTimeUsed > kCountdownSeconds ||
        game.lblTimeUsed != timeShown) {
      return Say("the time shown is ", game.lblTimeUsed, " not ", timeShown);
    }
    return "";
  }

  std::string Ditches(const cGame& game) const {
    int nonEmpty = 0;
    for (int column = 0; column < size; ++column) {
      for (int row = 0; row < size; ++row) {
        const cBlock* cell = game.farm->block[column][row].get();
        if (!cell || Shape(*cell) != ditches[column][row]) {
          return Say(cell ? "wrong ditch" : "no block", " at ", column, ",", row);
        }
        nonEmpty += !cell->IsEmpty();
      }
    }
    if (nonEmpty - 1 != laid) return Say(nonEmpty - 1, " tiles are laid, not ", laid);
    return "";
  }

  std::string Water(const cGame& game) const {
    for (int column = 0; column < size; ++column) {
      for (int row = 0; row < size; ++row) {
        if ((game.farm->block[column][row]->dry == 0) != watered[column][row]) {
          return Say(watered[column][row] ? "dry" : "watered", " at ", column, ",", row);
        }
      }
    }
    if (game.lblScore != score) return Say("the score is ", game.lblScore, " not ", score);
    return "";
  }

  // Until Start every tile in use is blank; from then on each dealt one opens
  // two to four ways and keeps its shape, and the last stays blank.
  std::string Tiles(const cGame& game) const {
    for (int i = 0; i < InUse(); ++i) {
      if (!game.seq[i]) return Say("tile ", i, " is missing");
      const int openings = game.seq[i]->Openings();
      const bool blank = state == GameState::Ready || i == InUse() - 1;
      if (blank ? openings != 0 : openings < 2 || openings > 4) {
        return Say("tile ", i, " opens ", openings, " ways");
      }
      if (Shape(*game.seq[i]) != tiles[i]) return Say("tile ", i, " changed its shape");
    }
    return "";
  }
};

}  // namespace pellandor::test
