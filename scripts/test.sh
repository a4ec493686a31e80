#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: as the game is
# built to ship, then again under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, then the fuzzer for a short while.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/setup.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 600

# The web engine inside Qt leaks at exit and frees some objects of its own as a
# smaller type than it made them; its leaks are suppressed by library name, and
# the size check is off because GCC's AddressSanitizer cannot turn it off for
# one library alone.
"$root/scripts/setup.sh" "$root/build-asan" -DPELLANDOR_SANITIZE=ON -DPELLANDOR_BUILD_BENCHMARKS=OFF
ASAN_OPTIONS=new_delete_type_mismatch=0 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" --timeout 600

"$root/fuzz/run.sh" 30
