#!/usr/bin/env bash
# Key → speech with Orca, and the questions Orca asks the game for each key.
# SPDX-License-Identifier: MIT
# Usage: bench/orca_latency.sh KEYS GAME…
# Runs every GAME at once, side by side under the same load, each on a private
# bus and X display of its own with Debian's Orca (no speech server), starts a
# game, presses KEYS arrows on the farm (Right, Left, …) and prints for each GAME
# the time from the key to Orca's utterance (median, p99) and the calls Orca made
# into the game for one key (median), counted on the accessibility bus with
# dbus-monitor. GAME is any build's bin/pellandor, an older one too.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
support=$here/../tests/support

if [ "${1-}" != --one ]; then
  keys=$1
  shift
  pids=()
  for game in "$@"; do
    "${BASH_SOURCE[0]}" --one "$keys" "$game" &
    pids+=($!)
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  exit "$status"
fi

shift
# shellcheck source=../tests/support/private_bus.sh
source "$support/private_bus.sh"
RunOnPrivateBus "${BASH_SOURCE[0]}" --one "$@"
# shellcheck source=../tests/support/x_session.sh
source "$support/x_session.sh"
keys=$1 game=$2
work=$(mktemp -d)
# shellcheck disable=SC2317  # run by the EXIT trap
StopAll() {
  StopGame
  if [ -n "${orca_pid:-}" ]; then StopGroup "$orca_pid"; fi
  if [ -n "${monitor_pid:-}" ]; then
    kill "$monitor_pid" 2>/dev/null || true
    wait "$monitor_pid" 2>/dev/null || true
  fi
  StopScreen
  rm -rf "$work"
}
trap StopAll EXIT

RequireTools
StartDisplay
mkdir "$work/orca-settings"
setsid /usr/bin/python3 "$here/../tests/a11y/orca_launcher.py" "$work/orca.out" \
  "$work/orca-settings" '{"enableBraille": true}' >"$work/orca.log" 2>&1 &
orca_pid=$!
for ((tries = 0; tries < kPatienceSeconds * 10; tries++)); do
  grep -Eq 'ORCA: Starting' "$work/orca.out" 2>/dev/null && break
  sleep 0.1
done
bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress | tr -d ' ')
dbus-monitor --address "$bus" --monitor >"$work/bus.txt" 2>/dev/null &
monitor_pid=$!
StartGame "$game"
/usr/bin/python3 "$here/orca_latency.py" "$work/orca.out" "$window" "$work/bus.txt" "$keys" \
  "$game"
