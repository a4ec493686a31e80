#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Release → pixels on a real X server over whole games, with Orca reading or without,
# and the game's memory after each game.
# Usage: bench/orca_placements.sh BUILD_DIR orca|none GAMES [GAP_MS]
# A private bus and Xvfb of its own; Orca (with speech, as a player runs it, but no
# speech server: every utterance goes to its debug file) is started as the screen-reader
# tests start it. The game is pinned to cores PELLANDOR_BENCH_CORES (default 5,6), and run
# under PELLANDOR_BENCH_WRAP if set ("heaptrack -o FILE", say).
# Prints pellandor_release_to_pixels's lines: one per slow placement, one per game with
# the game's memory (kB), and a summary; then how often the panel's guard stepped in.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
support=$here/../tests/support
# shellcheck source=../tests/support/private_bus.sh
source "$support/private_bus.sh"
RunOnPrivateBus "${BASH_SOURCE[0]}" "$@"
# shellcheck source=../tests/support/x_session.sh
source "$support/x_session.sh"

build=$(cd "$1" && pwd) reader=$2 games=$3 gap=${4-100}
cores=${PELLANDOR_BENCH_CORES:-5,6}
work=$(mktemp -d)

# shellcheck source=../tests/support/orca_session.sh
source "$support/orca_session.sh"
StopOrcaSessionOnExit

StartDisplay
if [ "$reader" = orca ]; then
  mkdir "$work/orca-settings"
  setsid /usr/bin/python3 "$here/../tests/a11y/orca_launcher.py" "$work/orca.out" \
    "$work/orca-settings" '{"enableBraille": true}' >"$work/orca.log" 2>&1 &
  orca_pid=$!
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    grep -Eq 'ORCA: Starting (ATSPI registry|Atspi main event loop)' "$work/orca.out" 2>/dev/null &&
      break
    sleep 0.1
  done
  grep -Eq 'ORCA: Starting' "$work/orca.out" || Fail "Orca did not start: $(cat "$work/orca.log")"
fi
# The panel's guard says when it stops or renews the page: a renewal is work on the game's
# thread, and the engine keeps some of each page it drops.
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-pellandor.web.guard.info=true}
cat >"$work/game" <<END
#!/bin/sh
exec taskset -c $cores ${PELLANDOR_BENCH_WRAP:-} "$build/bin/pellandor"
END
chmod +x "$work/game"
# As StartGame, with the patience a game run under a heap profiler needs.
setsid "$work/game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Pellandor$' | head -n 1) || true
[ -n "$window" ] || Fail "the window never appeared: $(cat "$work/game.log")"
xdotool windowfocus --sync "$window"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bin/pellandor_release_to_pixels" "$window" "$game_pid" "$games" "$gap"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "the panel's guard stepped in $(grep -c 'pellandor.web.guard' "$work/game.log") times"
if [ "$reader" = orca ]; then
  echo "Orca spoke $(grep -c 'SPEECH OUTPUT' "$work/orca.out") utterances"
  [ -z "${PELLANDOR_BENCH_KEEP:-}" ] || cp "$work/orca.out" "$PELLANDOR_BENCH_KEEP"
fi
