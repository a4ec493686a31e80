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

# The game is a window: without a display to show it on, the download and the build
# would be for nothing.
if ! display_answers > /dev/null; then
  {
    echo "The game opens a window, and no display answers here" \
      "(DISPLAY=${DISPLAY-}, WAYLAND_DISPLAY=${WAYLAND_DISPLAY-})."
    echo "Run scripts/play.sh in a desktop session, or with DISPLAY or WAYLAND_DISPLAY naming a running one."
    echo "The tests need no display (they start their own): scripts/test.sh"
  } >&2
  exit 1
fi

mapfile -t packages < <(package_list "$root/scripts/packages-play.txt")
install_packages --for "build and start the game" "${packages[@]}"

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
