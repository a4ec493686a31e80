#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary on an X display of 8 bits a pixel, where Qt cannot draw the
# window's controls: the game says so in one line and ends with status 1.
# Usage: shallow_display_test.sh PELLANDOR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
work=$(mktemp -d)
StopSessionOnExit

RequireTools
screen_size=1280x1024x8 StartDisplay
status=0
timeout "$kPatienceSeconds" "$game" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || Fail "the game ended with status $status, not 1; it said: $(head -c 2000 "$work/err")"
[ ! -s "$work/out" ] || Fail "the game wrote on stdout: $(head -c 500 "$work/out")"
lines=$(wc -l <"$work/err")
[ "$lines" = 1 ] || Fail "the game wrote $lines lines on stderr, not one: $(head -c 2000 "$work/err")"
grep -q '^pellandor: the display has 8 bits a pixel' "$work/err" ||
  Fail "the line does not name the display's depth: $(cat "$work/err")"
echo "passed: $(cat "$work/err")"
