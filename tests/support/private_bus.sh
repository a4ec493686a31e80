#!/usr/bin/env bash
# Sourced by the screen-reader tests: runs the sourcing script again on a session bus of its own.
# SPDX-License-Identifier: MIT
# AT-SPI's bus launcher and registry are started by that bus on demand and leave
# with it. They, Orca and GLib keep caches and settings, so the run gets a home of
# its own, removed afterwards: no user's settings are read or written.

# RunOnPrivateBus SCRIPT ARGUMENT…: unless already on it, runs SCRIPT on a private
# bus and exits with its status.
RunOnPrivateBus() {
  [ -z "${PELLANDOR_PRIVATE_BUS:-}" ] || return 0
  local script=$1
  shift
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir -m 700 "$home/runtime"
  local status=0
  HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CACHE_HOME=$home/cache \
    XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data GSETTINGS_BACKEND=memory \
    PELLANDOR_PRIVATE_BUS=1 dbus-run-session -- bash "$script" "$@" || status=$?
  exit "$status"
}

# Sets `python` to Debian's Python, where python3-gi and gir1.2-atspi-2.0 put their
# modules, or fails saying what is missing.
FindAtspiPython() {
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' ||
    Fail "python3-gi or gir1.2-atspi-2.0 is missing (scripts/setup.sh installs them)"
}
