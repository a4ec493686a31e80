#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's picture of the window mid-game: a dozen tiles laid where
# the water can take them, each placement checked, the countdown running.
# Usage: tests/e2e/take_screenshot.sh [BUILD_DIR [OUT.png]]  (after scripts/setup.sh)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
build=${1:-"$root/build"}
out=${2:-"$root/docs/screenshot.png"}
checker="$build/bin/pellandor_screen_check"
readonly kPlacements=12
work=$(mktemp -d)
StopSessionOnExit

RequireTools
StartDisplay
StartGame "$build/bin/pellandor"
Expect startup startup
ClickStart
Expect started started "$work/startup.ppm"
laid=()
before=started
for ((i = 0; i < kPlacements; i++)); do Lay "$("$checker" pick "$work/$before.ppm")"; done
sleep 1.5  # a tick of the countdown, so it shows the seconds left

mkdir -p "$(dirname "$out")"
Shoot -strip -define png:compression-level=9 "png:$out"
echo "$out: $(cat "$work/$before.txt")"
