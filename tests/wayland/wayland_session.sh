# SPDX-License-Identifier: MIT
# The game on a private Wayland compositor, photographed from the compositor itself.
# shellcheck shell=bash disable=SC2154  # work and checker belong to the sourcing script
# Sourced by wayland_test.sh. The caller sets `work` to an empty folder of its
# own and `checker` to pellandor_screen_check, then calls StopSessionOnExit so
# the game and the compositor go even when a step fails. Headless weston has no
# input devices: the game played here is pellandor_handler_player, which takes
# each event on its standard input and hands it to the window's own handler.

# shellcheck source-path=SCRIPTDIR source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

# Whatever a window leaves see-through shows this colour, which the game never paints.
readonly kBackground=0xffff00ff

RequireTools() {
  local tool
  for tool in weston weston-screenshooter convert setsid timeout; do
    command -v "$tool" >/dev/null || Fail "$tool is missing (scripts/setup.sh installs it)"
  done
}

# weston in software, with no screen of its own; --debug lets the screenshooter in.
# Its socket lives in a runtime folder of our own, so the name is free to choose.
StartCompositor() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  printf '[core]\nidle-time=0\n[shell]\nbackground-color=%s\npanel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n' \
    "$kBackground" >"$work/weston.ini"
  setsid weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
    --width=1280 --height=1024 --socket=pellandor --debug >"$work/weston.log" 2>&1 &
  weston_pid=$!
  local tries
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    [ -S "$XDG_RUNTIME_DIR/pellandor" ] && break
    kill -0 "$weston_pid" 2>/dev/null || Fail "weston stopped: $(cat "$work/weston.log")"
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/pellandor" ] || Fail "weston opened no socket: $(cat "$work/weston.log")"
  export WAYLAND_DISPLAY=pellandor QT_QPA_PLATFORM=wayland
  unset DISPLAY
  mkdir "$work/shots"
}

# The game as it ships, in a session of its own so that StopGame ends it with
# the web engine's helper processes.
StartGame() {
  setsid "$1" >"$work/game.log" 2>&1 &
  game_pid=$!
}

# The window played through its handlers, opening PAGE in its web panel; each
# event is a line written to the player's standard input.
StartPlayer() {
  mkfifo "$work/events"
  setsid "$1" "$2" <"$work/events" >"$work/game.log" 2>&1 &
  game_pid=$!
  exec 4>"$work/events"
}

ClickStart() { echo start >&4; }
ClickReset() { echo reset >&4; }

# A release in the middle of a cell given as "column,row".
ClickCell() { echo "lay $1" >&4; }

# The whole screen as the compositor shows it, in any format ImageMagick writes.
# The screenshooter names its file after the second, so each shot has the folder to itself.
Shoot() {
  rm -f "$work/shots/"*.png
  (cd "$work/shots" && timeout "$kPatienceSeconds" weston-screenshooter) >/dev/null 2>&1 ||
    Fail "weston-screenshooter took no screenshot"
  local screen
  screen=$(ls "$work/shots/"*.png) || Fail "weston-screenshooter wrote no file"
  convert "$screen" "$@"
  cp "$screen" "$work/screen.png"
}

# The client area of the last shot has no pixel that lets the background through:
# not one is see-through or the background's colour.
ExpectOpaque() {
  local area alpha
  area=$("$checker" locate "$work/$1.ppm") || Fail "$area"
  alpha=$(convert "$work/screen.png" -crop "$area" +repage -alpha extract -format '%[fx:minima]' info:)
  [ "$alpha" = 1 ] || Fail "after '$1' the window is see-through in places (alpha down to $alpha)"
  convert "$work/screen.png" -crop "$area" +repage -alpha off -fill white +opaque "#${kBackground:4}" \
    -format '%[fx:mean]' info: >"$work/background.txt"
  [ "$(cat "$work/background.txt")" = 1 ] ||
    Fail "after '$1' the window shows the compositor's background"
}

# The compositor goes once the game has gone.
StopScreen() {
  exec 4>&-
  if [ -n "${weston_pid:-}" ]; then StopGroup "$weston_pid"; wait "$weston_pid" 2>/dev/null || true; fi
}
