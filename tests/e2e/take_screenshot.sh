#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's picture of the window mid-game: a dozen tiles laid where
# the water can take them, each placement checked, the countdown running, and the
# game's own page in the web panel (the build's start host is the placeholder).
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
deadline=$((SECONDS + kPatienceSeconds))
until Shoot "png:$work/shot.png" && PanelShowsOwnPage "$work/shot.png"; do
  if ((SECONDS >= deadline)); then
    cp "$work/shot.png" "$PWD/pellandor_screenshot_panel.png"
    Fail "the web panel never showed the game's own page (kept as $PWD/pellandor_screenshot_panel.png)"
  fi
  sleep 0.1
done

mkdir -p "$(dirname "$out")"
convert "$work/shot.png" -strip -define png:compression-level=9 "png:$out"
echo "$out: $(cat "$work/$before.txt")"
