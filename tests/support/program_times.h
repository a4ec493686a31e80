// How long the tests give a run of the real program: to start, to play a while, to end.
// SPDX-License-Identifier: MIT
#pragma once

namespace pellandor::test {

/// Patience, waited for and never spent by a run that goes well: long enough for
/// a first start of the web engine under the sanitizers on a machine whose every
/// core is busy elsewhere (20 s was not).
inline constexpr int kStartMilliseconds = 120'000;
/// How long the program plays before it is asked to end.
inline constexpr int kRunMilliseconds = 3000;
inline constexpr int kEndMilliseconds = 60'000;

}  // namespace pellandor::test
