#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running the game needs, builds the game and its web panel's
# module (no tests, no benchmarks) in build/, and starts it.
# Usage: scripts/play.sh [arguments for the game…]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR
source "$root/scripts/packages.sh"
build="$root/build"

mapfile -t packages < <(package_list "$root/scripts/packages-play.txt")
install_packages --lean "${packages[@]}"

# A build folder the test command has set up already is only brought up to date. A player's
# build keeps going past a warning (a newer compiler may warn where this one does not); the
# test command's stops at any.
if [ ! -f "$build/build.ninja" ]; then
  mkdir -p "$build"
  cmake -S "$root" --preset default -B "$build" -DBUILD_TESTING=OFF \
    -DPELLANDOR_BUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
    > "$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" --parallel --target pellandor pellandor_web
exec "$build/bin/pellandor" "$@"
