#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# However the real game is started and ended, nothing of it is left: no process, no file,
# no word on stderr, and no message bus started for it. Each row is one run on a display
# of its own, with a fresh home and temp folder; the game's processes are known by the
# home in their environment, which each inherits.
# Usage: ends_clean_test.sh PELLANDOR CLOSE_REQUEST [ROW…]
#   a row is ENDING:RUNTIME:BUS
#   ENDING   closed (the window's close button), term (SIGTERM), kill (SIGKILL)
#   RUNTIME  none (XDG_RUNTIME_DIR unset), own (a login's folder), missing (names no
#            folder), foreign (another user's folder, as su and sudo keep it)
#   BUS      none (no session bus named: dbus-launch would start one), private (one is set)
# As root, every row is also run by an ordinary user (nobody) where one exists and may run
# the game.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
close_request=$2
shift 2
rows=("$@")
((${#rows[@]})) || rows=(closed:none:none term:none:none kill:none:none
  closed:own:none term:missing:none term:foreign:none closed:none:private kill:own:private)
work=$(mktemp -d)
chmod 755 "$work"
StopSessionOnExit

# The game's processes: those of its session (the engine's rewrite their environment as
# they name themselves) and those that left it but inherited its home (the keeper, and
# anything the libraries under the game start as daemons), zombies left to init aside.
ProcessesOfRun() {
  {
    ps -s "$game_sid" -o pid=,stat= | awk '$2 !~ /^Z/ { print $1 }'
    grep -lzxF "HOME=$home" /proc/[0-9]*/environ 2>/dev/null | sed 's|^/proc/\([0-9]*\)/.*|\1|'
  } | sort -u
}

DescribeRun() {
  local pid
  for pid in $(ProcessesOfRun); do
    echo "$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)"
  done
}

# Waits until CONDITION (a command) holds, or the patience is over.
WaitFor() {
  local tries
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

NoneLeft() { [ -z "$(ProcessesOfRun)" ]; }
EngineUp() { pgrep -s "$game_sid" -f QtWebEngineProcess >/dev/null; }
GameGone() { ! kill -0 "$game_pid" 2>/dev/null; }
Busless() {
  local pid
  for pid in $(ProcessesOfRun); do
    case $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null) in
      *dbus-launch* | *dbus-daemon*) return 1 ;;
    esac
  done
}

# What runs a command as `user`, the test's own or an ordinary one, in the command's place.
AsUser() {
  as_user=()
  [ "$user" = "$(id -un)" ] ||
    as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups --)
}

# ForeignFolder PATH: names a folder of another user than $user's, kept from them (700):
# PATH made so where the test may give it away, else root's home, which only root may enter.
ForeignFolder() {
  if [ "$(id -u)" = 0 ]; then
    mkdir -m 700 "$1"
    if [ "$user" = root ]; then chown nobody "$1"; else chown root "$1"; fi
    echo "$1"
  else
    [ "$(stat -c %u:%a /root)" = 0:700 ] || Fail "no folder of another user to name: /root is not root's alone"
    echo /root
  fi
}

RunRow() {
  local ending runtime bus status=0 bus_pid=""
  IFS=: read -r ending runtime bus <<<"$1"
  local row="$1 as $user"
  AsUser
  home="$work/$user-${1//:/-}/home"
  local scratch=${home%/home}
  mkdir -p "$home" "$scratch/tmp"
  chown -R "$user" "$scratch"
  local -a environment=(env -i "PATH=$PATH" "HOME=$home" "USER=$user" "TMPDIR=$scratch/tmp"
    "DISPLAY=$DISPLAY" QT_QPA_PLATFORM=xcb)
  # A sanitized build keeps the suite's sanitizer settings (its leak suppressions).
  local name
  for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name-}" ] && environment+=("$name=${!name}")
  done
  case $runtime in
    none) ;;
    own) mkdir -m 700 "$scratch/runtime" && chown "$user" "$scratch/runtime"
      environment+=("XDG_RUNTIME_DIR=$scratch/runtime") ;;
    missing) environment+=("XDG_RUNTIME_DIR=$scratch/no-such-folder") ;;
    foreign) environment+=("XDG_RUNTIME_DIR=$(ForeignFolder "$scratch/runtime")") ;;
  esac
  if [ "$bus" = private ]; then
    local address
    # The session's own bus, none of the game's: it keeps its files elsewhere.
    { read -r address && read -r bus_pid; } < <("${as_user[@]}" env -i "PATH=$PATH" dbus-daemon \
      --session --fork --print-address=1 --print-pid=1)
    environment+=("DBUS_SESSION_BUS_ADDRESS=$address")
  fi
  "${as_user[@]}" "${environment[@]}" setsid "$game" >"$scratch/game.log" 2>&1 &
  game_pid=$!
  game_sid=$game_pid  # setpriv, env and setsid each run the next program in their place
  # A first start beside a busy suite may take longer than a screen check's patience.
  window=$(timeout "$((kPatienceSeconds * 3))" xdotool search --sync --onlyvisible \
    --name '^Pellandor$' | head -n 1) || true
  [ -n "$window" ] || Fail "$row: the window never appeared; the game said: $(cat "$scratch/game.log")"
  WaitFor EngineUp || Fail "$row: the web panel's engine never started"
  [ "$bus" = private ] || Busless || Fail "$row: a message bus was started for the game: $(DescribeRun)"
  case $ending in
    closed) "$close_request" "$window" ;;
    term) kill -TERM "$game_pid" ;;
    kill) kill -KILL "$game_pid" ;;
  esac
  WaitFor GameGone || Fail "$row: the game is still running"
  { wait "$game_pid"; } 2>/dev/null || status=$?
  game_pid=""
  case $ending in
    kill) [ "$status" = 137 ] || Fail "$row: the killed game's status is $status" ;;
    *) [ "$status" = 0 ] || Fail "$row: the game ended with status $status, not 0 as a close does" ;;
  esac
  [ -n "$bus_pid" ] && kill "$bus_pid"
  WaitFor NoneLeft || Fail "$row: left running: $(DescribeRun)"
  local left
  left=$(find "$home" "$scratch/tmp" "$scratch/runtime" -mindepth 1 2>/dev/null || true)
  [ -z "$left" ] || Fail "$row: left on disk: $left"
  [ ! -e "$scratch/no-such-folder" ] || Fail "$row: the missing runtime folder was made"
  [ ! -s "$scratch/game.log" ] || Fail "$row: the game said: $(cat "$scratch/game.log")"
  echo "ok: $row leaves nothing"
}

RequireTools
command -v setpriv >/dev/null || Fail "setpriv is missing (util-linux)"
StartDisplay
users=("$(id -un)")
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  # A build in root's own home (a fresh system's clone) is out of an ordinary user's reach.
  if setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- test -x "$game"; then
    users+=(nobody)
  else
    echo "skipped: the rows as nobody, who may not run $game"
  fi
fi
for user in "${users[@]}"; do
  for row in "${rows[@]}"; do RunRow "$row"; done
done
