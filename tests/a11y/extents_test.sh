#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the accessibility bus says the game's objects stand, against where the screen
# shows them, with the window at a scale: the real binary on a private X display and bus.
# Usage: extents_test.sh PELLANDOR WIDTHxHEIGHT factor|dpi SCALE SHOWN
#   factor: QT_SCALE_FACTOR=SCALE; dpi: Xft.dpi of 96 × SCALE, set with xrdb
#   SHOWN:  the scale the window comes out at on that screen
# shellcheck source-path=SCRIPTDIR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=../support/private_bus.sh
source "$here/../support/private_bus.sh"
RunOnPrivateBus "${BASH_SOURCE[0]}" "$@"

# shellcheck source=../support/x_session.sh
source "$here/../support/x_session.sh"
game=$1 screen=$2 how=$3 scale=$4 shown=$5
work=$(mktemp -d)
StopSessionOnExit

RequireTools
FindAtspiPython
screen_size=${screen}x24 StartDisplay
ScaleDesktop "$how" "$scale"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
StartGame "$game"
timeout 60 "$python" "$here/extents.py" "$originX" "$originY" "$shown"
