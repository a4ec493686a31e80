#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as a screen reader hears it: the real binary on a private X display and a
# private D-Bus session with its accessibility bus, walked and listened to over AT-SPI.
# Usage: screen_reader_test.sh PELLANDOR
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
StopSessionOnExit

RequireTools
FindAtspiPython

StartDisplay
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
StartGame "$game"
timeout 120 "$python" "$here/listen.py" "$window"
