// One cell of the farm, or one tile waiting in the sequence.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

/// A square of land whose ditch may open toward any of its four edges.
/// A block with no opening is an empty cell that can still take a tile.
class cBlock {
 public:
  std::uint8_t up = 0;
  std::uint8_t down = 0;
  std::uint8_t right = 0;
  std::uint8_t left = 0;
  std::uint8_t dry = 1;  ///< 1 until water has reached the block

  cBlock() = default;

  /// Copies all five flags, dry included: a laid tile starts as dry as it was dealt.
  void CopyFrom(const cBlock& other);

  /// Number of edges the ditch opens toward, 0 … 4.
  int Openings() const { return up + down + right + left; }
  bool IsEmpty() const { return Openings() == 0; }
};

/// One of a block's four edges, and the neighbour that lies beyond it.
struct cSide {
  int dc, dr;                  ///< the step from the block to the neighbour: column, row
  std::uint8_t cBlock::* out;  ///< the block's opening toward the neighbour
  std::uint8_t cBlock::* in;   ///< the neighbour's opening back toward the block
};

/// The four sides in the order water tries them: up, down, left, right.
inline constexpr cSide kSides[] = {
    {0, -1, &cBlock::up, &cBlock::down},
    {0, 1, &cBlock::down, &cBlock::up},
    {-1, 0, &cBlock::left, &cBlock::right},
    {1, 0, &cBlock::right, &cBlock::left},
};

/// Water passes between two neighbours only where both sides face each other:
/// `from` opens toward `side` and `to`, the block beyond it, opens back.
constexpr bool FaceEachOther(const cBlock& from, const cSide& side, const cBlock& to) {
  return from.*side.out && to.*side.in;
}
