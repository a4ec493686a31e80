# SPDX-License-Identifier: MIT
# What every screen session of the game shares, whatever shows the window.
# shellcheck shell=bash disable=SC2154  # work and checker belong to the sourcing script
# Sourced by x_session.sh and tests/wayland/wayland_session.sh, which give
# Shoot, ClickCell and StopScreen their meaning for their kind of screen.

readonly kPatienceSeconds=20  # for the window to appear, or to show what it must

Fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Photographs the window as NAME.ppm until the checker accepts it: the game
# repaints a moment after a click, and a photograph may come before it.
Expect() {
  local name=$1 command=$2
  shift 2
  local shot="$work/$name.ppm" deadline=$((SECONDS + kPatienceSeconds))
  while true; do
    Shoot "ppm:$shot"
    if "$checker" "$command" "$shot" "$@" >"$work/$name.txt"; then return 0; fi
    if ((SECONDS >= deadline)); then
      Shoot "png:$PWD/pellandor_play_$name.png"
      Fail "the window does not show what it must after '$name' (kept as" \
        "$PWD/pellandor_play_$name.png):"$'\n'"$(cat "$work/$name.txt")"
    fi
    sleep 0.1
  done
}

# Lays the current tile on "column,row" and checks the window against the
# last photograph; `laid` collects the cells, `before` names the photograph.
Lay() {
  ClickCell "$1"
  laid+=("$1")
  local name="laid${#laid[@]}"
  Expect "$name" laid "$work/$before.ppm" "${laid[@]}"
  before=$name
}

# The opening both sessions play after Start: tiles under the source and in two
# corners, a release on the source (ignored: the cell is taken), then four tiles
# wherever the checker picks an empty cell. `checker` is the screen checker.
PlayOpening() {
  laid=()
  before=started
  Lay 4,1  # under the source
  Lay 0,0  # the corners, against the farm's frame
  # The source is taken, so this release is ignored and the next lays the current tile.
  ClickCell 4,0
  Lay 8,8
  for _ in 1 2 3 4; do Lay "$("$checker" pick "$work/$before.ppm")"; done
}

# A session's processes go first, given a few seconds to close.
StopGroup() {
  local pid=$1 tries
  kill -TERM -- "-$pid" 2>/dev/null || return 0
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 -- "-$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || true
}

StopGame() {
  if [ -n "${game_pid:-}" ]; then
    StopGroup "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
  fi
}

# A signal ends the script through its exit, so the EXIT trap runs for it too.
StopSessionOnExit() {
  trap StopSession EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# The game first, then what showed it.
StopSession() {
  StopGame
  StopScreen
  rm -rf "$work"
}
