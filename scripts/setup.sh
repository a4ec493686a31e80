#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs whatever Debian packages the game, its tests and its benchmarks need, then
# configures with a preset of CMakePresets.json and builds everything.
# Usage: scripts/setup.sh [--preset default|asan|fuzz] [BUILD-DIR [extra cmake arguments…]]
#   (the build folder is the preset's own unless given: build/, build-asan/, build-fuzz/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR
source "$root/scripts/packages.sh"

preset=default
if [ "${1-}" = --preset ]; then
  preset=$2
  shift 2
fi
if [ $# -gt 0 ]; then
  build=$1
  shift
elif [ "$preset" = default ]; then
  build="$root/build"
else
  build="$root/build-$preset"
fi

mapfile -t packages < <(package_list "$root/scripts/packages-play.txt" "$root/scripts/packages-test.txt")
install_packages --for "build the game, its tests and its benchmarks" "${packages[@]}"

mkdir -p "$build"
cmake -S "$root" --preset "$preset" -B "$build" "$@" > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel
