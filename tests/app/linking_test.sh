#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Only the web panel's module links the web engine; the game and the tests load that module.
# Usage: linking_test.sh PROGRAM MODULE WEB_TESTS [WINDOW_TESTS...]
#   PROGRAM       the game: shows its window without the engine's libraries
#   MODULE        the panel's engine part: the one target that links the engine
#   WEB_TESTS     tests of the panel: load the real module, carry no copy of it
#   WINDOW_TESTS  tests of the window alone: do not link the engine at all
set -uo pipefail
program=$1
module=$2
web_tests=$3
shift 3
status=0

needs() { readelf -d "$1" | grep NEEDED | grep -q -- "$2"; }

for binary in "$program" "$@"; do
  if needs "$binary" 'WebEngine'; then
    echo "$binary links the web engine:"; readelf -d "$binary" | grep NEEDED
    status=1
  fi
done
for library in 'libQt6WebEngineWidgets' 'libc\.so\.6'; do
  if ! needs "$module" "$library"; then
    echo "$module does not name $library among its needs"; status=1
  fi
done
exported=$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }')
if [ "$exported" != 'PellandorCreateWebPanel' ]; then
  echo "$module exports [$exported], not PellandorCreateWebPanel alone"; status=1
fi
if nm "$web_tests" | grep -q 'PellandorCreateWebPanel'; then
  echo "$web_tests carries its own copy of the panel instead of loading the module"; status=1
fi
expected=$(dirname "$program")/../lib/pellandor/$(basename "$module")
if [ ! "$module" -ef "$expected" ]; then
  echo "the module is not where the program looks for it: $expected"; status=1
fi
exit $status
