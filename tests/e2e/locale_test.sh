#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary under each kind of locale a newcomer's system may have: none, "C", one
# the system lacks. The game and the engine's processes say nothing about it, and the
# window looks as it does in a UTF-8 locale, its Chinese captions included.
# Usage: locale_test.sh PELLANDOR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
work=$(mktemp -d)
StopSessionOnExit

# Each case: a name, then the locale variables set for the game (all others unset).
readonly kLocales=(
  "UTF-8|LC_ALL=C.UTF-8"
  "no locale at all|"
  "LANG=C|LANG=C"
  "LC_ALL=POSIX|LC_ALL=POSIX"
  "a UTF-8 LANG with a C character type|LANG=C.UTF-8 LC_CTYPE=C"
  "a locale this system lacks|LANG=xx_YY.UTF-8"
)
# The web panel's rectangle in the client area, as its corners.
readonly kPanelCorners="$panel_left,$panel_top $((panel_left + panel_width - 1)),$((panel_top + panel_height - 1))"

# The window with its panel blacked out: the page is drawn when its engine is ready.
ShootWithoutPanel() {
  Shoot ppm:- | convert ppm:- -fill black -draw "rectangle $kPanelCorners" "$1"
}

# Waits until the panel shows a page: the engine's processes have started by then.
WaitForThePage() {
  local deadline=$((SECONDS + kPatienceSeconds)) colours
  while true; do
    colours=$(Shoot ppm:- | convert ppm:- -crop "$kPanel" +repage -format '%k' info:)
    ((colours > 2)) && return 0
    ((SECONDS < deadline)) || Fail "the panel never showed a page"
    sleep 0.1
  done
}

RequireTools
StartDisplay
failures=0
for entry in "${kLocales[@]}"; do
  name=${entry%%|*}
  read -r -a assignments <<<"${entry#*|}"
  unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES
  ((${#assignments[@]} == 0)) || export "${assignments[@]}"
  StartGame "$game"
  WaitForThePage
  ShootWithoutPanel "$work/shown.png"
  StopGame
  if [ ! -f "$work/utf8.png" ]; then
    cp "$work/shown.png" "$work/utf8.png"
  fi
  differing=$(compare -metric AE "$work/utf8.png" "$work/shown.png" null: 2>&1 || true)
  if [ "$differing" != 0 ]; then
    echo "NOT SO: $name: the window differs from the UTF-8 one in $differing pixels"
    failures=$((failures + 1))
  elif [ -s "$work/game.log" ]; then
    echo "NOT SO: $name: the game wrote: $(head -c 1000 "$work/game.log")"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
((failures == 0)) || Fail "$failures of ${#kLocales[@]} locales"
echo "passed: ${#kLocales[@]} locales"
