// An independent reckoning of which cells the source's water can reach.
// SPDX-License-Identifier: MIT
#pragma once

#include <queue>
#include <utility>
#include <vector>

#include "model/farm.h"

namespace pellandor::test {

/// Breadth-first search from the source over pairs of neighbours that open
/// toward each other. Returns reached[column][row].
inline std::vector<std::vector<bool>> ReachableFromSource(const cFarm& farm) {
  const int n = farm.size;
  std::vector<std::vector<bool>> reached(n, std::vector<bool>(n, false));
  std::queue<std::pair<int, int>> open;
  open.push({n / 2, 0});
  reached[n / 2][0] = true;
  auto at = [&](int c, int r) -> const cBlock& { return *farm.block[c][r]; };
  while (!open.empty()) {
    auto [c, r] = open.front();
    open.pop();
    const cBlock& b = at(c, r);
    struct Step {
      bool out;
      int dc, dr;
      bool in;
    };
    const Step steps[] = {
        {b.up != 0, 0, -1, r > 0 && at(c, r - 1).down},
        {b.down != 0, 0, 1, r < n - 1 && at(c, r + 1).up},
        {b.left != 0, -1, 0, c > 0 && at(c - 1, r).right},
        {b.right != 0, 1, 0, c < n - 1 && at(c + 1, r).left},
    };
    for (const Step& s : steps) {
      if (!s.out || !s.in || reached[c + s.dc][r + s.dr]) continue;
      reached[c + s.dc][r + s.dr] = true;
      open.push({c + s.dc, r + s.dr});
    }
  }
  return reached;
}

}  // namespace pellandor::test
