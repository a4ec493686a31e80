// What a placement costs, with its full repaint, against one fill of the farm image and a memset.
// SPDX-License-Identifier: MIT
// The memset writes as many bytes as the fill.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "paint/cell_pixels.h"
#include "paint/game_screen.h"
#include "tests/support/clock.h"

using namespace pellandor::test;

namespace {

// The release points of every empty cell, row by row.
std::vector<std::pair<int, int>> EmptyCells(const cFarm& farm) {
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < farm.size; ++r) {
    for (int c = 0; c < farm.size; ++c) {
      if (farm.block[c][r]->IsEmpty()) cells.push_back({CellCentre(c), CellCentre(r)});
    }
  }
  return cells;
}

void NewGame(cGameScreen& screen, int n) {
  screen.TrackBar1Change(n);
  screen.Reset();
  screen.Start(kT0);
}

void BM_PlacementWithRepaint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  cGameScreen screen(1);
  NewGame(screen, n);
  const auto cells = EmptyCells(*screen.game->farm);
  std::size_t next = 0;
  for (auto _ : state) {
    if (next == cells.size()) {
      state.PauseTiming();
      NewGame(screen, n);
      next = 0;
      state.ResumeTiming();
    }
    const auto [x, y] = cells[next++];
    benchmark::DoNotOptimize(screen.Place(x, y));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlacementWithRepaint)->Arg(9)->Arg(5);

// The floor: one plain fill of the whole 540 × 540 farm image, in a colour whose four
// bytes differ, as every colour of the board's but white does.
void BM_FillFarmImage(benchmark::State& state) {
  cCanvas image(kFarmImagePixels, kFarmImagePixels);
  TColor color = kSoil;
  for (auto _ : state) {
    image.Fill(color);
    color ^= 1;  // a different colour each time, so no fill is skipped
    benchmark::DoNotOptimize(image.Bits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillFarmImage);

// The physical floor: the C library writing the same 540 × 540 pixels' bytes, one value each.
void BM_MemsetFarmImage(benchmark::State& state) {
  std::vector<TPixel> image(static_cast<std::size_t>(kFarmImagePixels) * kFarmImagePixels);
  int byte = 0xFF;
  for (auto _ : state) {
    std::memset(image.data(), byte, image.size() * sizeof(TPixel));
    byte ^= 1;  // a different value each time, as for the fill
    benchmark::DoNotOptimize(image.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemsetFarmImage);

void BM_WholeNineByNineGame(benchmark::State& state) {
  cGameScreen screen(1);
  for (auto _ : state) {
    NewGame(screen, 9);
    for (auto [x, y] : EmptyCells(*screen.game->farm)) screen.Place(x, y);
    benchmark::DoNotOptimize(screen.game->lblScore);
  }
}
BENCHMARK(BM_WholeNineByNineGame);

// Every cell a cross: the flood reaches all 81 blocks.
void BM_IrrigateConnectedFarm(benchmark::State& state) {
  cFarm farm(9);
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      cBlock& b = *farm.block[c][r];
      b.up = b.down = b.right = b.left = 1;
    }
  }
  for (auto _ : state) {
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) farm.block[c][r]->dry = 1;
    }
    farm.Irrigate(4, 0);
    benchmark::DoNotOptimize(farm.block[8][8]->dry);
  }
}
BENCHMARK(BM_IrrigateConnectedFarm);

}  // namespace
