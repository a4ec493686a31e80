#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game's exit status on its own X display: 0 once the player closes its window,
# 1 once the player has read the error box of a window that could not be built.
# Usage: exit_test.sh closed PELLANDOR CLOSE_REQUEST
#        exit_test.sh failed-build PELLANDOR CLOSE_REQUEST FAILING_BUILD
#   CLOSE_REQUEST  pellandor_close_request: the close a window manager sends for the player
#   FAILING_BUILD  a library that makes the window's building throw, for LD_PRELOAD
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
mode=$1
game=$2
close_request=$3
work=$(mktemp -d)
StopSessionOnExit

# The game must end by itself within the patience, with status $2; it is not stopped.
ExpectExit() {
  local what=$1 expected=$2 tries status=0
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && Fail "the game is still running $what"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = "$expected" ] ||
    Fail "the exit status $what is $status, not $expected; the game said: $(cat "$work/game.log")"
  echo "ok: the exit status $what is $expected"
}

Title() {
  xprop -id "$1" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'
}

RequireTools
command -v xprop >/dev/null || Fail "xprop is missing (scripts/setup.sh installs it)"
StartDisplay
case $mode in
  closed)
    StartGame "$game"
    # Mid-game, with the countdown running and the web panel's engine up beside it.
    ClickStart
    sleep 2
    session=$game_pid
    "$close_request" "$window"
    ExpectExit "after its window was closed" 0
    # The web engine's helpers follow it out (ended ones wait for init to collect them).
    for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
      left=$(ps -s "$session" -o pid=,stat=,args= | awk '$2 !~ /^Z/' || true)
      [ -z "$left" ] && break
      sleep 0.1
    done
    [ -z "$left" ] || Fail "the game left processes behind: $left"
    ;;
  failed-build)
    # The library's throw passes through no sanitizer's own library order.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    LD_PRELOAD=$4 setsid "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
    # The box is a dialog titled with the program's name; the window, which must not
    # come, is titled "Pellandor" (xdotool's search ignores case: xprop tells them apart).
    box=$(timeout "$kPatienceSeconds" xdotool search --sync --onlyvisible --name '^pellandor$' |
      head -n 1) || true
    [ -n "$box" ] || Fail "no error box appeared; the game said: $(cat "$work/game.log")"
    [ "$(Title "$box")" = pellandor ] || Fail "the game's window came up instead of its error box"
    xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
      Fail "the window that came up is no dialog"
    echo "ok: the error box is up"
    for shown in $(xdotool search --onlyvisible --name '^pellandor$'); do
      [ "$(Title "$shown")" != Pellandor ] || Fail "the window was shown although it could not be built"
    done
    # The player reads the box for a while: the game waits for them.
    sleep 1
    kill -0 "$game_pid" 2>/dev/null || Fail "the game ended before its error box was closed"
    "$close_request" "$box"
    ExpectExit "after its error box was closed" 1
    ;;
  *) Fail "unknown mode $mode" ;;
esac
