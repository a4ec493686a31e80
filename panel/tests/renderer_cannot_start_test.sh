#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary where the page's renderer can never start (as under a tight
# `ulimit -v` or `ulimit -u`): a bounded number of tries, a line in the panel
# and one on stderr, and Space presses 开始 as at any start.
# Usage: renderer_cannot_start_test.sh PELLANDOR SCREEN_CHECK
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../tests/support/x_session.sh
source "$here/../../tests/support/x_session.sh"
game=$1
# shellcheck disable=SC2034  # read by Expect, in session.sh
checker=$2
work=$(mktemp -d)
StopSessionOnExit

# The guard reloads after 1, 2 and 4 s, shows the own page, then gives up:
# five renderers for the page, and room for the engine's own spare ones.
readonly kMostStarts=12
# Longer than the guard's longest wait between two tries.
readonly kQuietSeconds=6

RequireTools
# Every renderer the engine starts runs through this prefix, which notes it and fails.
cat >"$work/renderer" <<SCRIPT
#!/bin/sh
echo started >>"$work/starts"
exit 1
SCRIPT
chmod +x "$work/renderer"
: >"$work/starts"

StartDisplay
export QTWEBENGINE_CHROMIUM_FLAGS="--renderer-cmd-prefix=$work/renderer"
StartGame "$game"
Expect startup startup

for ((tries = 0; tries < kPatienceSeconds * 10 * 4; tries++)); do
  grep -q "pellandor: web panel:" "$work/game.log" && break
  sleep 0.1
done
grep -q "pellandor: web panel:" "$work/game.log" ||
  Fail "the game never said that the panel could not start; $(wc -l <"$work/starts") renderers tried"
given_up=$(wc -l <"$work/starts")
sleep "$kQuietSeconds"  # a negative check: no renderer is tried after the panel gave up
starts=$(wc -l <"$work/starts")
((starts == given_up)) || Fail "renderers were still tried after the panel gave up: $given_up, then $starts"
((starts <= kMostStarts)) || Fail "$starts renderers were tried, more than $kMostStarts"

# Not a blank panel: the panel's words in place of the page.
Expect said page

# The keys are where the player expects them at start: Space presses 开始, which
# greys out as the game begins (the farm then shows the keyboard's cursor).
StartButton() { convert "$1" -crop "${kStartButton[@]}" +repage "ppm:$2"; }
readonly kStartButton=(97x49+272+188)
StartButton "$work/startup.ppm" "$work/start-before.ppm"
xdotool windowfocus --sync "$window"
xdotool key --window "$window" space
for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
  Shoot "ppm:$work/pressed.ppm"
  StartButton "$work/pressed.ppm" "$work/start-after.ppm"
  cmp -s "$work/start-before.ppm" "$work/start-after.ppm" || break
  sleep 0.1
done
cmp -s "$work/start-before.ppm" "$work/start-after.ppm" && Fail "Space did not press 开始"

said=$(cat "$work/game.log")
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || Fail "more than one line on stderr:"$'\n'"$said"
[[ $said == "pellandor: web panel: the page's process could not start" ]] ||
  Fail "the line on stderr: $said"
echo "passed: $starts renderers tried, then: $said"
