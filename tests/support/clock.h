// The calendar second at which the tests' games start: any second will do.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace pellandor::test {

inline constexpr std::int64_t kT0 = 1'800'000'000;

}  // namespace pellandor::test
