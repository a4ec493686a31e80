#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The set-up's package step as a user who is not root: it says what it installs and for
# what before sudo may ask for a password, installs through sudo without the packages'
# recommendations and then refreshes the system font cache; without sudo, or with a sudo
# that refuses, it names the missing packages, says that installing them needs root,
# prints the very commands it would have run, and fails. apt-get, sudo, id and fc-cache
# are stand-ins that only record their calls, so nothing is installed.
# Usage: setup_without_root_test.sh WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/checks.sh"
work=$1
rm -rf "$work"
mkdir -p "$work"

# stand_ins DIR SUDO: a PATH of the real tools the step reads with, and stand-ins; SUDO
# is "none", "refuses" or "lets in".
stand_ins() {
  local dir=$1 sudo=$2 tool
  mkdir -p "$dir"
  for tool in dpkg-query grep sed tr env cat; do ln -s "$(command -v "$tool")" "$dir/$tool"; done
  # shellcheck disable=SC2016  # the stand-in's own $1
  printf '#!/bin/bash\n[ "$1" = -un ] && echo player || echo 1000\n' > "$dir/id"
  printf '#!/bin/bash\necho "apt-get $*" >> %q\n' "$dir/calls" > "$dir/apt-get"
  printf '#!/bin/bash\necho "fc-cache $*" >> %q\n' "$dir/calls" > "$dir/fc-cache"
  case $sudo in
    # sudo marks the output where it would ask for the password.
    refuses) printf '#!/bin/bash\necho "sudo $*" >> %q\necho "[sudo] password"\nexit 1\n' "$dir/calls" > "$dir/sudo" ;;
    "lets in") printf '#!/bin/bash\necho "sudo $*" >> %q\necho "[sudo] password"\n"$@"\n' "$dir/calls" > "$dir/sudo" ;;
  esac
  chmod +x "$dir"/*
  touch "$dir/calls"
}

# run_step DIR PACKAGE…: install_packages with only DIR on the PATH; its exit status, output
# and the stand-ins' calls are left in DIR.
run_step() {
  local dir=$1
  shift
  # shellcheck disable=SC2016  # expanded by the inner shell
  PATH=$dir "$BASH" -c 'source "$0"; install_packages --for "play" "$@"' "$here/../../scripts/packages.sh" "$@" \
    > "$dir/output" 2>&1
  echo $? > "$dir/status"
}

missing=pellandor-test-no-such-package
install="apt-get install -y -q --no-install-recommends $missing"
# sudo    exit  what the output says                      the calls, in order
cases=(
  "none|1|sudo is not installed here|"
  "refuses|1|sudo does not let player in|sudo true"
  "lets in|0|sudo may ask for player's password|sudo true;sudo apt-get update -q;apt-get update -q;sudo env DEBIAN_FRONTEND=noninteractive $install;$install;sudo fc-cache -s;fc-cache -s"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r sudo status says calls <<< "$entry"
  dir="$work/${sudo// /-}"
  stand_ins "$dir" "$sudo"
  run_step "$dir" dpkg "$missing"
  same "sudo $sudo: exit status" "$status" "$(cat "$dir/status")"
  check "sudo $sudo: says \"$says\"" grep -qF "$says" "$dir/output"
  check "sudo $sudo: names the missing package" grep -qx "  $missing" "$dir/output"
  check "sudo $sudo: leaves installed packages out" bash -c "! grep -qw dpkg '$dir/output'"
  same "sudo $sudo: what and why come first" "To play, apt-get installs these Debian packages and the libraries they need:" \
    "$(head -n 1 "$dir/output")"
  if [ "$status" -ne 0 ]; then
    check "sudo $sudo: says that installing needs root" grep -qF "Installing them needs root" "$dir/output"
    # What an administrator is told to run is what the step itself runs.
    same "sudo $sudo: the commands to run" "apt-get update -q;$install;fc-cache -s" \
      "$(grep -A3 'have an administrator run:$' "$dir/output" | tail -n 3 | sed 's/^  //' | tr '\n' ';' | sed 's/;$//')"
  fi
  same "sudo $sudo: the calls" "$calls" "$(tr '\n' ';' < "$dir/calls" | sed 's/;$//')"
done

# Nothing missing: no sudo asked, nothing installed, no cache rebuilt.
stand_ins "$work/all-there" refuses
run_step "$work/all-there" dpkg bash
same "all installed: exit status" 0 "$(cat "$work/all-there/status")"
same "all installed: no calls" "" "$(cat "$work/all-there/calls")"
finish
