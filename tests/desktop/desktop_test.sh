#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window as an X11 desktop sees it: its class against the menu entry, its
# icon sizes against the painted icons, its minimum size, and where it opens.
# Usage: desktop_test.sh identity PELLANDOR DESKTOP_FILE ICON_DIR
#        desktop_test.sh small-screen PELLANDOR
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
mode=$1
game=$2
work=$(mktemp -d)
StopSessionOnExit

Same() {
  [ "$2" = "$3" ] || Fail "$1: '$3', not '$2'"
  echo "ok: $1: $2"
}

# The second string of WM_CLASS is the class a dock matches against StartupWMClass.
WindowClass() {
  xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
}

# _NET_WM_ICON is width, height and width × height pixels, once for every size.
IconSizes() {
  xprop -id "$window" -notype -format _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= //' |
    tr ',' '\n' | awk '{ v[NR] = $1 }
      END { for (i = 1; i < NR; i += 2 + v[i] * v[i + 1]) printf "%dx%d\n", v[i], v[i + 1] }' |
    sort -n
}

MinimumSize() {
  xprop -id "$window" WM_NORMAL_HINTS |
    sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p'
}

RequireTools
command -v xprop >/dev/null || Fail "xprop is missing (scripts/setup.sh installs it)"
case $mode in
  identity)
    desktop_file=$3 icon_dir=$4
    StartDisplay
    StartGame "$game"
    Same "the window's class is the menu entry's StartupWMClass" \
      "$(sed -n 's/^StartupWMClass=//p' "$desktop_file")" "$(WindowClass)"
    # The larger sizes come once the board is on screen.
    painted=$(find "$icon_dir" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort -n)
    for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
      [ "$(IconSizes)" = "$painted" ] && break
      sleep 0.1
    done
    Same "the window carries every size the icon is painted at" "$painted" "$(IconSizes)"
    Same "the window's minimum size is its content" "${kClientWidth}x${kClientHeight}" "$(MinimumSize)"
    ;;
  small-screen)
    # 200 % on a screen too small for the window even at 1×, where the window keeps that
    # scale (it is never shrunk below it) and is wider than the screen.
    screen_size=800x600x24 StartDisplay
    QT_SCALE_FACTOR=2 StartGame "$game"
    ((clientWidth == kClientWidth && clientHeight == kClientHeight)) ||
      Fail "the window is ${clientWidth}x${clientHeight}, not ${kClientWidth}x${kClientHeight} as at 1×"
    ((originX >= 0 && originY >= 0)) ||
      Fail "the window opens at ${originX},${originY}, its top or left edge off the screen"
    echo "ok: the ${clientWidth}x${clientHeight} window opens at ${originX},${originY}, its top on screen"
    ;;
  *) Fail "unknown mode $mode" ;;
esac
