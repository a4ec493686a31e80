// What choosing the window's scale adds to start-up: the X server read before Qt connects.
// SPDX-License-Identifier: MIT
// Run on a display: DISPLAY=:N build/bin/pellandor_window_scale_bench
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ui/window_scale.h"
#include "ui/x_screens.h"

namespace {

// One connection, the resource list, RandR's monitors and the work area, as at start-up.
void ReadTheScreens(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY to read");
  for (auto _ : state) benchmark::DoNotOptimize(ReadXScreens());
}
BENCHMARK(ReadTheScreens)->Unit(benchmark::kMicrosecond);

// The choice itself, for two screens: the arithmetic after the read.
void ChooseTheScales(benchmark::State& state) {
  const std::vector<cScreenArea> screens = {{"DP-1", 3840, 2160}, {"eDP-1", 1366, 768}};
  for (auto _ : state) benchmark::DoNotOptimize(FittingScaleVariables(2.0, screens));
}
BENCHMARK(ChooseTheScales)->Unit(benchmark::kMicrosecond);

}  // namespace
