#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shared by the install tests: named checks that count, and the expected file list.
passed=0
failed=0

# check WHAT COMMAND…: runs the command quietly and reports it by name.
check() {
  local what=$1
  shift
  local output
  if output=$("$@" 2>&1); then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAILED: %s\n%s\n' "$what" "$output"
  fi
}

# same WHAT EXPECTED ACTUAL
same() {
  check "$1" test "$2" = "$3"
  if [ "$2" != "$3" ]; then printf '  expected: %s\n  actual:   %s\n' "$2" "$3"; fi
}

finish() {
  printf '%d passed, %d failed\n' "$passed" "$failed"
  [ "$failed" -eq 0 ]
}

# appstream_valid validate|validate-tree PATH: appstreamcli finds no error and no warning
# there (validate-tree indents them) but AppStream 1.0's for the missing home page (0.16
# does not ask for one): the game names no address until it has one of its own.
appstream_valid() {
  local report
  report=$(appstreamcli "$1" --no-net "$2" 2>&1) && return 0
  echo "$report"
  grep -Eq '^ *[EW]: ' <<< "$report" && ! grep -E '^ *[EW]: ' <<< "$report" | grep -vq ' url-homepage-missing$'
}

# The expected files and the id, for the tests that source this file.
# shellcheck disable=SC2034
expected_files=$(sort "$(dirname "${BASH_SOURCE[0]}")/installed_files.txt")
# shellcheck disable=SC2034
app_id=io.github.pellandor.Pellandor
