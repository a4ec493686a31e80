#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's picture is made by tests/e2e/take_screenshot.sh from the real binary: made
# again here, and the one in docs/, each show the whole window with the game's own page
# in the web panel, never the engine's error page.
# Usage: screenshot_test.sh BUILD-DIR WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../install/checks.sh
source "$here/../install/checks.sh"
# shellcheck source-path=SCRIPTDIR source=../support/x_session.sh
source "$here/../support/x_session.sh"
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"

check "take_screenshot.sh makes a picture" bash "$here/take_screenshot.sh" "$build" "$out/screenshot.png"
for picture in "$out/screenshot.png" "$here/../../docs/screenshot.png"; do
  name=${picture#"$here/../../"}
  same "$name is the whole window" "${kClientWidth}x${kClientHeight}" "$(identify -format '%wx%h' "$picture" 2> /dev/null)"
  check "$name shows the game's own page in the web panel" PanelShowsOwnPage "$picture"
done
finish
