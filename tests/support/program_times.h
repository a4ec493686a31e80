// How long the tests give a run of the real program: to start, to play a while, to end.
// SPDX-License-Identifier: MIT
#pragma once

namespace pellandor::test {

/// Long enough for a first start of the web engine on a loaded machine.
inline constexpr int kStartMilliseconds = 20'000;
/// How long the program plays before it is asked to end.
inline constexpr int kRunMilliseconds = 3000;
inline constexpr int kEndMilliseconds = 10'000;

}  // namespace pellandor::test
