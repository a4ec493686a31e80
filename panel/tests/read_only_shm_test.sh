#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real binary where /dev/shm takes no files (a read-only one in a mount
# namespace of the test's own): the engine is not started, the panel says
# why, one line on stderr names /dev/shm, and the game plays on.
# Usage: read_only_shm_test.sh PELLANDOR
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../tests/support/x_session.sh
source "$here/../../tests/support/x_session.sh"
game=$1
work=$(mktemp -d)
StopSessionOnExit
readonly kSkipped=77

# As root a mount namespace is had outright; an ordinary user gets one inside a
# user namespace of its own.
namespace=(unshare -m)
[ "$(id -u)" = 0 ] || namespace=(unshare -rm)
if ! "${namespace[@]}" sh -c 'mount -t tmpfs -o ro tmpfs /dev/shm' 2>/dev/null; then
  echo "skipped: no private mount namespace with a read-only /dev/shm here"
  exit "$kSkipped"
fi
cat >"$work/game" <<SCRIPT
#!/bin/sh
exec ${namespace[*]} sh -c 'mount -t tmpfs -o ro tmpfs /dev/shm && exec "\$0"' "$game"
SCRIPT
chmod +x "$work/game"

RequireTools
StartDisplay
StartGame "$work/game"
ClickStart
sleep 5
kill -0 "$game_pid" 2>/dev/null || Fail "the game ended; it said: $(cat "$work/game.log")"
expected="pellandor: web panel: the web engine's shared memory folder /dev/shm, writable, is missing"
[ "$(cat "$work/game.log")" = "$expected" ] ||
  Fail "the game said: $(head -c 2000 "$work/game.log")"
echo "passed: $(cat "$work/game.log")"
