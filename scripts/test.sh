#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up what is missing, checks the house habits (format, shellcheck, licence lines),
# builds, and runs the whole test suite: as the game is built to ship, then again under
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, then the fuzzer for
# a short while.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR
source "$root/scripts/packages.sh"

mapfile -t packages < <(package_list "$root/scripts/packages-play.txt" "$root/scripts/packages-test.txt")
install_packages --for "build the game and run its tests" "${packages[@]}"
"$root/scripts/check_habits.sh"

"$root/scripts/setup.sh"
# The few cases that time the player's clicks against the wall's clock run alone
# (RUN_SERIAL, said at each); every other case waits on what it controls, so each
# runs once and a failure counts.
(cd "$root" && ctest --preset default --parallel "$(nproc)")

# The web engine inside Qt leaks at exit and frees some objects of its own as a
# smaller type than it made them; the asan test preset suppresses its leaks by
# library name (tests/lsan.supp) and turns the size check off, because GCC's
# AddressSanitizer cannot turn it off for one library alone.
"$root/scripts/setup.sh" --preset asan
# The web cases' ceilings on the game's processor time are scaled there by
# PELLANDOR_SANITIZED_TEST_CPU_FACTOR (never the game's own budgets).
(cd "$root" && ctest --preset asan --parallel "$(nproc)")

"$root/fuzz/run.sh" 30
