#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: as the game is
# built to ship, then again under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, then the fuzzer for a short while.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/setup.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 600

"$root/scripts/setup.sh" "$root/build-asan" -DPELLANDOR_SANITIZE=ON -DPELLANDOR_BUILD_BENCHMARKS=OFF
UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" --timeout 600

"$root/fuzz/run.sh" 30
