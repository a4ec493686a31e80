#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as a screen reader hears it: the real binary on a private X display and a
# private D-Bus session with its accessibility bus, walked and listened to over AT-SPI.
# Usage: screen_reader_test.sh PELLANDOR
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# A session bus of our own, gone with the test; AT-SPI's bus launcher and registry
# are started by it on demand and leave with it. They keep caches and settings, so
# they get a home of their own, removed afterwards.
if [ -z "${PELLANDOR_PRIVATE_BUS:-}" ]; then
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkdir -m 700 "$home/runtime"
  status=0
  HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CACHE_HOME=$home/cache \
    XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data PELLANDOR_PRIVATE_BUS=1 \
    dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@" || status=$?
  exit "$status"
fi

# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1
work=$(mktemp -d)
StopSessionOnExit

RequireTools
# Debian's Python, where python3-gi and gir1.2-atspi-2.0 put their modules.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' ||
  Fail "python3-gi or gir1.2-atspi-2.0 is missing (scripts/setup.sh installs them)"

StartDisplay
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
StartGame "$game"
timeout 120 "$python" "$here/listen.py" "$window"
