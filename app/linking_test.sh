#!/usr/bin/env bash
# The game must show its window without the web engine's libraries: only the module links them.
# Usage: linking_test.sh PROGRAM MODULE
set -uo pipefail
program=$1
module=$2
status=0
if readelf -d "$program" | grep NEEDED | grep -q 'WebEngine'; then
  echo "$program links the web engine:"; readelf -d "$program" | grep NEEDED
  status=1
fi
if ! readelf -d "$module" | grep NEEDED | grep -q 'libQt6WebEngineWidgets'; then
  echo "$module does not link the web engine"; status=1
fi
if ! nm -D --defined-only "$module" | grep -qw 'PellandorCreateWebPanel'; then
  echo "$module does not export PellandorCreateWebPanel"; status=1
fi
expected=$(dirname "$program")/../lib/pellandor/$(basename "$module")
if [ ! "$module" -ef "$expected" ]; then
  echo "the module is not where the program looks for it: $expected"; status=1
fi
exit $status
