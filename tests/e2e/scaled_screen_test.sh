#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary on a laptop's screen with the desktop's scale set as desktops set it:
# the whole window on screen at the scale that fits, every cell of the 9 × 9 farm hit by
# a click at its centre, and the focus plain to see on every control in turn.
# Usage: scaled_screen_test.sh PELLANDOR SCREEN_CHECK WIDTHxHEIGHT factor|dpi SCALE SHOWN
#   factor: QT_SCALE_FACTOR=SCALE; dpi: Xft.dpi of 96 × SCALE, set with xrdb
#   SHOWN:  the scale the window must come out at
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1 checker=$2 screen=$3 how=$4 scale=$5 shown=$6
work=$(mktemp -d)
StopSessionOnExit

RequireTools
screen_size=${screen}x24 StartDisplay
ScaleDesktop "$how" "$scale"
StartGame "$game"

# A length of the window's own, in the screen's pixels.
Px() { awk -v l="$1" -v s="$shown" 'BEGIN { printf "%d", l * s + 0.5 }'; }

# The whole window, at the scale that fits.
IFS=x read -r screenWidth screenHeight <<<"$screen"
((originX >= 0 && originY >= 0 && originX + clientWidth <= screenWidth &&
  originY + clientHeight <= screenHeight)) ||
  Fail "the ${clientWidth}x${clientHeight} window at ${originX},${originY} is not all on the screen"
for pair in "$clientWidth $(Px "$kClientWidth")" "$clientHeight $(Px "$kClientHeight")"; do
  read -r got want <<<"$pair"
  ((got >= want - 1 && got <= want + 1)) ||
    Fail "the window is ${clientWidth}x${clientHeight}, not $(Px "$kClientWidth")x$(Px "$kClientHeight") (${shown}×)"
done
echo "ok: ${how} ${scale} on ${screen}: the window is ${clientWidth}x${clientHeight} at" \
  "${originX},${originY}, ${shown}×"

# The focus, control by control: each shot against the one before, around the control
# that took the focus and around the one that lost it. Before the window is active no
# control has the focus; then 开始 has it. The page comes first, so the web panel's
# frame has a page to stand round.
# The panel is one plain colour until its page is drawn.
read -r panel_left panel_top panel_width panel_height <<<"$(Place WebBrowser1)"
panel="$(Px "$panel_width")x$(Px "$panel_height")+$(Px "$panel_left")+$(Px "$panel_top")"
for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
  Shoot "ppm:$work/focus.ppm"
  (($(convert "$work/focus.ppm" -crop "$panel" -format %k info:) > 1)) && break
  sleep 0.1
done
# Rectangles of the client area just round each control (its ring stands 1 to 3
# pixels out), and the farm's cursor inside the cell under it, 2 pixels in, 55 across.
rings=("269 185 103 55" "13 209 135 39" "157 185 87 55" "622 70 55 55" "5 261 366 287")
names=(开始 size-bar 重设农地 farm web-panel)
before=focus
for ((i = 0; i < ${#rings[@]}; i++)); do
  if ((i == 0)); then xdotool windowfocus --sync "$window"; else xdotool key Tab; fi
  # shellcheck disable=SC2086  # a ring's four numbers
  Expect "focus$i" focus "$work/$before.ppm" "$shown" ${rings[i]}
  if ((i > 0)); then
    # shellcheck disable=SC2086
    "$checker" focus "$work/$before.ppm" "$work/focus$i.ppm" "$shown" ${rings[i - 1]} ||
      Fail "${names[i - 1]} still shows the focus after Tab"
  fi
  echo "ok: ${names[i]} shows its focus"
  before=focus$i
done

# Every cell, row by row, hit by a click at its centre: each lays a tile on its own cell.
Click "$(Px "${kStartCentre[0]}")" "$(Px "${kStartCentre[1]}")"  # 开始
laid=()
for ((row = 0; row < 9; row++)); do
  for ((column = 0; column < 9; column++)); do
    ((row == 0 && column == 4)) && continue  # the source
    Click "$(Px $((kFarmLeft + kCellPixels * column + kCellPixels / 2)))" \
      "$(Px $((kFarmTop + kCellPixels * row + kCellPixels / 2)))"
    laid+=("$column,$row")
  done
  Expect "row$row" tiles "$shown" "${laid[@]}"
done
echo "passed: every cell of the 9 × 9 farm took its tile at ${shown}×"
