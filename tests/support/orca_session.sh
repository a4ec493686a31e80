# SPDX-License-Identifier: MIT
# The end of a session with Orca beside the game: sourced after x_session.sh.
# shellcheck shell=bash disable=SC2154  # work and orca_pid belong to the sourcing script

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

# A signal ends the script through its exit, so the EXIT trap runs for it too.
StopOrcaSessionOnExit() {
  trap StopOrcaSession EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
}
