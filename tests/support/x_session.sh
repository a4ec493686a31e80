# SPDX-License-Identifier: MIT
# The game on a private X display, clicked and photographed as a player would.
# shellcheck shell=bash disable=SC2154  # work and checker belong to the sourcing script
# Sourced by play_test.sh and take_screenshot.sh. The caller sets `work` to an
# empty folder of its own and `checker` to pellandor_screen_check, then calls
# StopSessionOnExit so the game and the display go even when a step fails.

# shellcheck source-path=SCRIPTDIR source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# Places in the window's client area, as the player sees them, from the window's record.
kGeometry="$(dirname "${BASH_SOURCE[0]}")/../../ui/window_geometry.txt"
# Place NAME: the left, top, width and height of the control NAME (or of the Client area).
Place() {
  awk -v name="$1" '$1 == name { print $2, $3, $4, $5; found = 1 } END { exit !found }' \
    "$kGeometry" || Fail "$kGeometry has no place for $1"
}
read -r kFarmLeft kFarmTop _ _ <<<"$(Place ImgFarm)"
read -r _ _ kClientWidth kClientHeight <<<"$(Place Client)"
read -r start_left start_top start_width start_height <<<"$(Place Button1)"
readonly kStartCentre=($((start_left + start_width / 2)) $((start_top + start_height / 2)))
# shellcheck disable=SC2034  # the client size is for the sourcing scripts
readonly kFarmLeft kFarmTop kClientWidth kClientHeight kCellPixels=60
read -r panel_left panel_top panel_width panel_height <<<"$(Place WebBrowser1)"
readonly kPanel=${panel_width}x${panel_height}+${panel_left}+${panel_top}

# Whether the web panel in a picture of the client area shows the game's own page: its
# paper colour (#f4efe2) over most of the panel and its green header (#1d7a2e) at the top
# left, where the engine's error page is white.
PanelShowsOwnPage() {
  local paper header
  paper=$(convert "$1" -crop "$kPanel" +repage -fuzz 3% -transparent '#f4efe2' -alpha extract \
    -format '%[fx:1-mean]' info:)
  header=$(convert "$1" -crop "$kPanel" +repage -crop 1x1+12+6 +repage \
    -format '%[fx:abs(r-29/255)+abs(g-122/255)+abs(b-46/255)]' info:)
  awk -v paper="$paper" -v header="$header" 'BEGIN { exit !(paper > 0.4 && header < 0.1) }'
}

RequireTools() {
  local tool
  for tool in Xvfb xdotool xwd convert setsid timeout; do
    command -v "$tool" >/dev/null || Fail "$tool is missing (scripts/setup.sh installs it)"
  done
}

# Xvfb picks a free display itself and writes its number to fd 3. The caller
# may set `screen_size` (WIDTHxHEIGHTxDEPTH) for another screen than 1280x1024.
# With -noreset what a test sets on the server (xrdb's resources) outlasts the
# client that set it, as on a desktop.
StartDisplay() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_size:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  local tries number=""
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    read -r number <"$work/display" || true
    [[ $number =~ ^[0-9]+$ ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || Fail "Xvfb stopped: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [[ $number =~ ^[0-9]+$ ]] || Fail "Xvfb gave no display number"
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# Starts the game in a session of its own, so that StopSession ends it with
# the web engine's helper processes, and waits for its window to be mapped.
StartGame() {
  setsid "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout "$kPatienceSeconds" xdotool search --sync --onlyvisible --name '^Pellandor$' |
    head -n 1) || true
  [ -n "$window" ] || Fail "the window never appeared; the game said: $(cat "$work/game.log")"
  local key value
  while IFS='=' read -r key value; do
    case $key in
      X) originX=$value ;;
      Y) originY=$value ;;
      WIDTH) clientWidth=$value ;;
      HEIGHT) clientHeight=$value ;;
    esac
  done < <(xdotool getwindowgeometry --shell "$window")
}

# Sets the desktop's scale as desktops set it: "factor" by QT_SCALE_FACTOR, "dpi" by an
# Xft.dpi of 96 × SCALE in the server's resources (after StartDisplay, before StartGame).
ScaleDesktop() {
  local how=$1 scale=$2
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
  case $how in
    factor) export QT_SCALE_FACTOR=$scale ;;
    dpi)
      command -v xrdb >/dev/null || Fail "xrdb is missing (scripts/setup.sh installs it)"
      echo "Xft.dpi: $(awk -v s="$scale" 'BEGIN { printf "%d", 96 * s }')" | xrdb -nocpp -merge
      ;;
    *) Fail "unknown way of scaling: $how" ;;
  esac
}

# Press and release at a point of the client area.
Click() {
  xdotool mousemove --sync $((originX + $1)) $((originY + $2)) click 1
}

ClickStart() { Click "${kStartCentre[@]}"; }

# A click near the middle of a cell given as "column,row".
ClickCell() {
  local column row
  IFS=, read -r column row <<<"$1"
  Click $((kFarmLeft + kCellPixels * column + 29)) $((kFarmTop + kCellPixels * row + 29))
}

# The client area as the screen shows it, in any format ImageMagick writes.
Shoot() {
  xwd -root -silent |
    convert xwd:- -crop "${clientWidth}x${clientHeight}+${originX}+${originY}" +repage "$@"
}

# The display goes once the game has gone.
StopScreen() {
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
