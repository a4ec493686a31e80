#!/usr/bin/env bash
# The game as Orca says it: the real binary and Debian's Orca on a private X display.
# SPDX-License-Identifier: MIT
# A private D-Bus session with its accessibility bus (at-spi-bus-launcher, started
# by the bus on demand), Orca without a speech server, and the game with
# accessibility on, played with xdotool; orca_play.py asserts on what Orca says.
# Usage: orca_test.sh PELLANDOR
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=../support/private_bus.sh
source "$here/../support/private_bus.sh"
RunOnPrivateBus "${BASH_SOURCE[0]}" "$@"

# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
work=$(mktemp -d)

# The game, then Orca, then the display they were on; run by the EXIT trap.
# shellcheck disable=SC2317
StopOrcaSession() {
  StopGame
  if [ -n "${orca_pid:-}" ]; then
    StopGroup "$orca_pid"
    wait "$orca_pid" 2>/dev/null || true
  fi
  StopScreen
  rm -rf "$work"
}
trap StopOrcaSession EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

RequireTools
python=/usr/bin/python3
"$python" -c 'import orca.orca_platform' 2>/dev/null ||
  Fail "Orca is missing (scripts/setup.sh installs it)"

StartDisplay
speech=$work/orca-debug.out
mkdir "$work/orca-settings"
setsid "$python" "$here/orca_launcher.py" "$speech" "$work/orca-settings" \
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

# Orca has switched the bus's accessibility on; the game finds it there.
StartGame "$game"
status=0
timeout 240 "$python" "$here/orca_play.py" "$speech" "$window" "$originX" "$originY" || status=$?
if ((status != 0)); then
  echo "--- Orca's debug file: $speech (last lines)"
  tail -n 60 "$speech"
fi
exit "$status"
