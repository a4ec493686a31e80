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
# (RUN_SERIAL, said at each); every other case waits on what it controls. On a machine
# whose every core is busy with other programs (load 65 to 90 on 15 cores) a few web
# cases still missed: a click case whose click the engine handed the page more than a
# second late, a budget page that had not reached its budget when the wall's cap of
# 240 s came. So a failed case is run up to twice more before it counts (each failure is
# still printed): see docs/developing.md.
retry=(--repeat until-pass:3)
(cd "$root" && ctest --preset default --parallel "$(nproc)" "${retry[@]}")

# The web engine inside Qt leaks at exit and frees some objects of its own as a
# smaller type than it made them; the asan test preset suppresses its leaks by
# library name (tests/lsan.supp) and turns the size check off, because GCC's
# AddressSanitizer cannot turn it off for one library alone.
"$root/scripts/setup.sh" --preset asan
# The web panel's cases are left out of the sanitized run for now: beside the rest of the
# suite under the sanitizer on a machine busy elsewhere, budget pages whose sanitized game
# stored the page's data too slowly for the wall's cap still missed, as did click cases
# (docs/developing.md has the figures). Their ceilings on the game's processor time are
# scaled there by PELLANDOR_SANITIZED_TEST_CPU_FACTOR (never the game's own budgets) for
# a run of that label by hand.
(cd "$root" && ctest --preset asan --parallel "$(nproc)" "${retry[@]}" --label-exclude web)

"$root/fuzz/run.sh" 30
