#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Release -> paint beside a page with 32 looping Web Workers, on one core and on two, with the
# renderer at the game's priority and lowered (as the panel runs it).
# Usage: panel/bench/guest_bench.sh [BUILD_DIR] [GAMES]
set -euo pipefail
build=${1:-build}
games=${2:-5}
bench="$build/bin/pellandor_guest_bench"
# Raising the renderer back to the game's priority needs root.
modes=('')
if [ "$(id -u)" -eq 0 ]; then modes=(--same-priority ''); fi
for cores in 0 0,1; do
  for mode in "${modes[@]}"; do
    printf 'cores %s: ' "$cores"
    # shellcheck disable=SC2086  # an empty mode is no argument at all
    taskset -c "$cores" "$bench" $mode "$games"
  done
done
