#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A player's game of the real binary on its own X display: start-up, Start and
# a few placements clicked with xdotool, each screenshot read back cell by cell.
# Usage: play_test.sh PELLANDOR SCREEN_CHECK
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
checker=$2
work=$(mktemp -d)
StopSessionOnExit

RequireTools
StartDisplay
StartGame "$game"
[ "${clientWidth}x${clientHeight}" = "${kClientWidth}x${kClientHeight}" ] ||
  Fail "the client area is ${clientWidth}x${clientHeight}, not ${kClientWidth}x${kClientHeight}"

Expect startup startup
ClickStart
Expect started started "$work/startup.ppm"

PlayOpening

echo "passed: laid ${laid[*]}; at the end $(cat "$work/$before.txt")"
