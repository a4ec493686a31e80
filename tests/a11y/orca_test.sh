#!/usr/bin/env bash
# The game as Orca says it: the real binary and Debian's Orca on a private X display.
# SPDX-License-Identifier: MIT
# A private D-Bus session with its accessibility bus (at-spi-bus-launcher, started
# by the bus on demand), Orca without a speech server, and the game with
# accessibility on, played with xdotool. The game's calendar clock stands still
# at the tests' starting second (FIXED_CLOCK, preloaded, reads it from a file the
# test may move), so its deal is the same on every run.
# Usage: orca_test.sh PELLANDOR FIXED_CLOCK play default|no_descriptions
#          orca_play.py asserts on what Orca says and brailles, with Orca's
#          defaults or with descriptions not spoken
#        orca_test.sh PELLANDOR FIXED_CLOCK speech|braille GREEDY_PLAYER
#          orca_player.py plays whole games knowing only Orca's speech, or only
#          its braille, beside GREEDY_PLAYER's sighted games on the same deals
#        orca_test.sh PELLANDOR FIXED_CLOCK panel
#          orca_panel.py: the web panel's restarts and Orca's review of the window,
#          given the game's process id; then the game, ended just after a key, must
#          end quietly
#        orca_test.sh PELLANDOR FIXED_CLOCK large NODES...
#          orca_large_page.py: the panel sent, through the engine's debugging
#          port, to pages of that many nodes, and Tab into it
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=../support/private_bus.sh
source "$here/../support/private_bus.sh"
RunOnPrivateBus "${BASH_SOURCE[0]}" "$@"

# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1 fixed_clock=$2 mode=$3 extra=${4-}
shift 3
work=$(mktemp -d)
readonly kStartSecond=1800000000  # tests/support/clock.h
case $mode in
  play | panel | large) settings='{"enableBraille": true}'
    [ "$extra" = no_descriptions ] && settings='{"enableBraille": true, "speakDescription": false}' ;;
  speech) settings='{"enableBraille": false}' ;;
  braille) settings='{"enableBraille": true, "enableSpeech": false}' ;;
  *) echo "unknown mode $mode" >&2 && exit 2 ;;
esac

# shellcheck source=../support/orca_session.sh
source "$here/../support/orca_session.sh"
StopOrcaSessionOnExit

# The game, told to end just after a key that Orca had still to answer for, ends as a
# close does: status 0, and not a word on stdout or stderr (under a sanitizer, no leak).
EndedQuietly() {
  local tries ended=0
  for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$game_pid" || ended=$?
  game_pid=""
  ((ended == 0)) || Fail "the game ended with status $ended: $(cat "$work/game.log")"
  [ ! -s "$work/game.log" ] || Fail "the game wrote: $(head -c 2000 "$work/game.log")"
  echo "ok: ended by SIGTERM just after a key, the game exits 0 and says nothing"
}

RequireTools
python=/usr/bin/python3
"$python" -c 'import orca.orca_platform' 2>/dev/null ||
  Fail "Orca is missing (scripts/setup.sh installs it)"

# The game with its calendar clock read from a file: the second written there, standing still.
clock=$work/clock
echo "$kStartSecond" >"$clock"
# A sanitized game would refuse a preloaded library ahead of its sanitizer's runtime.
asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
cat >"$work/game-on-fixed-clock" <<END
#!/bin/sh
ASAN_OPTIONS=$asan_options LD_PRELOAD=$fixed_clock FIXED_CLOCK_FILE=$clock exec "$game"
END
chmod +x "$work/game-on-fixed-clock"

StartDisplay
speech=$work/orca-debug.out
mkdir "$work/orca-settings"
setsid "$python" "$here/orca_launcher.py" "$speech" "$work/orca-settings" "$settings" \
  >"$work/orca.log" 2>&1 &
orca_pid=$!
# The line Orca writes as it enters its event loop: Orca 43's, then Orca 48's.
started='ORCA: Starting (ATSPI registry|Atspi main event loop)'
for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
  grep -Eq "$started" "$speech" 2>/dev/null && break
  kill -0 "$orca_pid" 2>/dev/null || Fail "Orca stopped: $(cat "$work/orca.log")"
  sleep 0.1
done
grep -Eq "$started" "$speech" || Fail "Orca did not start: $(cat "$work/orca.log")"

# The engine opens its debugging port only when this is set as it starts.
if [ "$mode" = large ]; then
  port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  export QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:$port
fi
# Orca has switched the bus's accessibility on; the game finds it there.
StartGame "$work/game-on-fixed-clock"
status=0
case $mode in
  play)
    timeout 240 "$python" "$here/orca_play.py" "$speech" "$window" "$originX" "$originY" "$clock" ||
      status=$? ;;
  panel)
    timeout 240 "$python" "$here/orca_panel.py" "$speech" "$window" "$originX" "$originY" \
      "$game_pid" || status=$?
    ((status != 0)) || EndedQuietly ;;
  large)
    timeout 280 "$python" "$here/orca_large_page.py" "$speech" "$window" "$port" "$@" ||
      status=$? ;;
  *)
    timeout 360 "$python" "$here/orca_player.py" "$speech" "$window" "$mode" "$extra" \
      "$kStartSecond" || status=$? ;;
esac
if ((status != 0)); then
  echo "--- Orca's debug file: $speech (last lines)"
  tail -n 60 "$speech"
fi
exit "$status"
