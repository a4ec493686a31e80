// The keyboard's cursor on the farm: the cell it stands on and what each key does with it.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "model/farm.h"
#include "model/game.h"

/// The keys the farm answers to; the window maps its own key codes onto them.
/// After the moves and Lay come the questions, which leave the cursor alone
/// (the jumps move it only through the farm's answer).
enum class FarmKey {
  Left,
  Right,
  Up,
  Down,
  Lay,
  Tiles,       ///< T: the tiles to lay
  TimeScore,   ///< S: the time left and the score so far
  Summary,     ///< W: watered of all cells, tiles left, time left
  Neighbours,  ///< N: the four cells around the cursor
  JumpJoin,    ///< J: the next empty cell where the current tile takes water
  JumpEmpty,   ///< E: the next empty cell
};

/// Whether `key` asks the farm something rather than moving or laying.
constexpr bool IsQuestion(FarmKey key) { return key >= FarmKey::Tiles; }

/// The farm's key for a key's letter, whatever its case: Shift and Caps Lock
/// change nothing. Nothing for a letter the farm does not answer to.
constexpr std::optional<FarmKey> FarmLetter(char letter) {
  switch (letter | 0x20) {  // the lower case of an ASCII letter
    case 't':
      return FarmKey::Tiles;
    case 's':
      return FarmKey::TimeScore;
    case 'w':
      return FarmKey::Summary;
    case 'n':
      return FarmKey::Neighbours;
    case 'j':
      return FarmKey::JumpJoin;
    case 'e':
      return FarmKey::JumpEmpty;
    default:
      return std::nullopt;
  }
}

/// The cell a key lays the current tile on. It never leaves the farm in play;
/// a cursor hidden for a mouse player's sake shows again at the first key, and
/// that key does nothing else: no tile goes on a cell never shown, and no move
/// starts from one.
class cCursor {
 public:
  cGridCell cell{0, 0};
  int size = 0;       ///< the farm's columns (and rows); 0 while there is no farm to walk
  bool shown = true;  ///< false while the cursor waits out of sight for a key

  /// Just below the source of `farm`, where play begins, on a farm of its size.
  void Home(const cFarm& farm) {
    size = farm.size;
    cell = {farm.SourceColumn(), 1};
  }

  /// On a farm of `count` cells a side; a cell beyond it comes back to its edge.
  void Fit(int count) {
    size = std::max(count, 0);
    Move(0, 0);
  }

  /// Goes to `to`, or to the farm's edge nearest to it.
  void MoveTo(cGridCell to) {
    cell = to;
    Move(0, 0);
  }

  /// Steps by whole cells, stopping at the farm's edges.
  void Move(int columns, int rows) {
    const int last = std::max(size - 1, 0);
    cell = {std::clamp(cell.column + columns, 0, last), std::clamp(cell.row + rows, 0, last)};
  }

  /// Whether `key` is a move that the farm's edge stops: the cursor is shown
  /// and would stay where it is.
  bool Bumps(FarmKey key) const {
    if (size == 0 || !shown) return false;
    const int last = size - 1;
    switch (key) {
      case FarmKey::Left:
        return cell.column == 0;
      case FarmKey::Right:
        return cell.column == last;
      case FarmKey::Up:
        return cell.row == 0;
      case FarmKey::Down:
        return cell.row == last;
      default:
        return false;
    }
  }

  /// What `key` does: a move returns nothing, Lay returns the cell to lay on;
  /// a question only shows a hidden cursor.
  std::optional<cGridCell> Press(FarmKey key) {
    if (size == 0) return std::nullopt;
    if (!std::exchange(shown, true)) return std::nullopt;
    switch (key) {
      case FarmKey::Left:
        Move(-1, 0);
        break;
      case FarmKey::Right:
        Move(1, 0);
        break;
      case FarmKey::Up:
        Move(0, -1);
        break;
      case FarmKey::Down:
        Move(0, 1);
        break;
      case FarmKey::Lay:
        return cell;
      default:
        break;
    }
    return std::nullopt;
  }
};
