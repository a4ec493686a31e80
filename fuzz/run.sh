#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz target with clang in build-fuzz (the fuzz preset) and runs it for SECONDS
# on a scratch copy of the corpus, so the committed seeds stay as they are.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR/../scripts
source "$root/scripts/packages.sh"
seconds=${1:-60}
build="$root/build-fuzz"

install_packages clang libclang-rt-dev
mkdir -p "$build"
(cd "$root" && cmake --preset fuzz) > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
(cd "$root" && cmake --build --preset fuzz)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/fuzz/corpus" "$scratch/corpus"
log="$build/fuzz.log"
status=0
"$build/bin/pellandor_game_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/" "$scratch/corpus" > "$log" 2>&1 || status=$?
if ((status)); then
  tail -n 60 "$log"
  echo "The fuzzer found a failing input (kept in $build/); make it a regular test."
  exit "$status"
fi
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz: $executions executions in $seconds s, no rule broken"
