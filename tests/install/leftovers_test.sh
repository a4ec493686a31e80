#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The check ctest runs around the tests (leftovers.sh), on a home and a /tmp of its own,
# where nothing else comes and goes: a clean run
# passes; a file left in the run's TMPDIR fails it; a new folder in the home is named, and
# fails the run in CI alone.
# Usage: leftovers_test.sh WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/checks.sh"
work=$(realpath -m "$1")
rm -rf "$work"

# run_check CASE CI CHANGE: before, the change (a shell command run in WORK-DIR/CASE), after;
# the status and what it said are left in WORK-DIR/CASE.
run_check() {
  local dir=$work/$1
  mkdir -p "$dir/home/.local/share" "$dir/scratch/tmp" "$dir/tmp"
  bash "$here/leftovers.sh" before "$dir/scratch" "$dir/home" "$dir/tmp"
  (cd "$dir" && eval "$3")
  env -u CI ${2:+CI=true} bash "$here/leftovers.sh" after "$dir/scratch" "$dir/home" "$dir/tmp" > "$dir/said" 2>&1
  echo $? > "$dir/status"
}

# case           CI    change                              exit  said
cases=(
  "clean|true|:|0|"
  "in-tmpdir|true|touch scratch/tmp/left|1|The tests left these in their TMPDIR:"
  "in-home-ci|true|mkdir home/.local/share/left|1|home/.local/share/left"
  "in-tmp-ci|true|touch tmp/left|1|tmp/left"
  "x-folders|true|mkdir tmp/.X11-unix tmp/.ICE-unix|0|"
  "x-socket-ci|true|mkdir tmp/.X11-unix && touch tmp/.X11-unix/X7|1|tmp/.X11-unix/X7"
  "in-home||mkdir home/.local/share/left|0|home/.local/share/left"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name ci change status says <<< "$entry"
  run_check "$name" "$ci" "$change"
  same "$name: exit status" "$status" "$(cat "$work/$name/status")"
  if [ -n "$says" ]; then
    check "$name: says \"$says\"" grep -qF "$says" "$work/$name/said"
  else
    same "$name: says nothing" "" "$(cat "$work/$name/said")"
  fi
  check "$name: the run's scratch is gone" test ! -e "$work/$name/scratch"
done
finish
