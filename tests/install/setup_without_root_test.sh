#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The set-up's package step as a user who is not root: it says what it installs, for what
# and how much apt-get expects to download and install before sudo may ask for a password,
# installs through sudo without the packages' recommendations and then refreshes the system
# font cache; without sudo, with a sudo that refuses, or with one that needs a password and
# has no terminal to ask on, it says why, prints the commands an administrator would run
# for both the play and the test command, and fails. apt-get, sudo, id, dpkg-query and
# fc-cache are stand-ins that only record their calls, so nothing is installed.
# Usage: setup_without_root_test.sh WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/checks.sh"
work=$1
rm -rf "$work"
mkdir -p "$work"

# stand_ins DIR SUDO: a PATH of the real tools the step reads with, and stand-ins; SUDO
# is "none", "no password" (a rule without one), "asks" (and takes the password) or
# "refuses". dpkg holds dpkg and bash alone.
# shellcheck disable=SC2016  # the stand-ins' own $1, $* and $@
stand_ins() {
  local dir=$1 sudo=$2 tool
  mkdir -p "$dir"
  for tool in grep sed tr env cat awk dirname; do ln -s "$(command -v "$tool")" "$dir/$tool"; done
  printf '#!/bin/bash\n[ "$1" = -un ] && echo player || echo 1000\n' > "$dir/id"
  printf '#!/bin/bash\ncase ${@: -1} in dpkg|bash) echo "install ok installed" ;; *) exit 1 ;; esac\n' \
    > "$dir/dpkg-query"
  # apt-get, asked and answered "no", says its sizes as apt-get does.
  printf '#!/bin/bash\necho "apt-get $*" >> %q\n[[ " $* " = *" --assume-no "* ]] || exit 0\n%s\n' \
    "$dir/calls" 'echo "Need to get 12.3 MB of archives."; echo "After this operation, 45.6 MB of additional disk space will be used."; exit 1' \
    > "$dir/apt-get"
  printf '#!/bin/bash\necho "fc-cache $*" >> %q\n' "$dir/calls" > "$dir/fc-cache"
  # sudo marks the output where it would ask for the password.
  local record
  record="echo \"sudo \$*\" >> $(printf %q "$dir/calls")"
  case $sudo in
    "no password") printf '#!/bin/bash\n%s\n[ "$1" = -n ] && shift\n"$@"\n' "$record" > "$dir/sudo" ;;
    asks) printf '#!/bin/bash\n%s\n[ "$1" = -n ] && exit 1\necho "[sudo] password"\n"$@"\n' "$record" > "$dir/sudo" ;;
    refuses) printf '#!/bin/bash\n%s\n[ "$1" = -n ] && exit 1\necho "[sudo] password"\nexit 1\n' "$record" > "$dir/sudo" ;;
  esac
  chmod +x "$dir"/*
  touch "$dir/calls"
}

# run_step DIR TERMINAL PACKAGE…: install_packages with only DIR on the PATH, on a terminal
# of its own or ("none") with no terminal at all; its exit status, output and the
# stand-ins' calls are left in DIR.
run_step() {
  local dir=$1 terminal=$2
  shift 2
  # under the options the set-up scripts run with
  printf 'set -euo pipefail\nPATH=%q\nsource %q\ninstall_packages --for play' "$dir" \
    "$here/../../scripts/packages.sh" > "$dir/step"
  printf ' %q' "$@" >> "$dir/step"
  if [ "$terminal" = none ]; then
    setsid -w "$BASH" "$dir/step" > "$dir/output" 2>&1 < /dev/null
  else
    script -qec "$(printf '%q %q' "$BASH" "$dir/step")" /dev/null > "$dir/output" 2>&1 < /dev/null
  fi
  echo $? > "$dir/status"
  sed -i 's/\r$//' "$dir/output"
}

missing=pellandor-test-no-such-package
install="apt-get install -y -q --no-install-recommends $missing"
sizes="apt-get -o Debug::NoLocking=1 install --assume-no -q --no-install-recommends $missing"
installs="sudo apt-get update -q;apt-get update -q;sudo env DEBIAN_FRONTEND=noninteractive $install;$install;sudo fc-cache -s;fc-cache -s"
# What an administrator is told to install: the step's own package and, once each, every
# package of both lists that dpkg does not hold, so that one visit does for both commands.
mapfile -t listed < <(sed 's/#.*//' "$here/../../scripts/packages-play.txt" "$here/../../scripts/packages-test.txt" |
  tr -s ' \t' '\n' | sed '/^$/d' | grep -vx 'dpkg\|bash' | awk '!seen[$0]++')
admin="apt-get update -q;DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing ${listed[*]};fc-cache -s"
# sudo       terminal  exit  what the output says                          the calls, in order
cases=(
  "none|yes|1|sudo is not installed here|$sizes"
  "no password|none|0|apt-get expects to download 12.3 MB and to take 45.6 MB more of the disk.|$sizes;sudo -n true;$installs"
  "asks|yes|0|sudo asks for player's password|$sizes;sudo -n true;sudo true;$installs"
  "refuses|yes|1|sudo does not let player in|$sizes;sudo -n true;sudo true"
  "asks|none|1|sudo needs player's password but has no terminal here to ask for it on|$sizes;sudo -n true"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r sudo terminal status says calls <<< "$entry"
  dir="$work/${sudo// /-}-terminal-$terminal"
  stand_ins "$dir" "$sudo"
  run_step "$dir" "$terminal" dpkg "$missing"
  name="sudo $sudo, terminal $terminal"
  same "$name: exit status" "$status" "$(cat "$dir/status")"
  check "$name: says \"$says\"" grep -qF "$says" "$dir/output"
  check "$name: names the missing package" grep -qx "  $missing" "$dir/output"
  # (dpkg-dev, a package of the lists, is no mention of dpkg)
  check "$name: leaves installed packages out" bash -c "! grep -qE '(^| )dpkg( |\$)' '$dir/output'"
  same "$name: what and why come first" "To play, apt-get installs these Debian packages and the libraries they need:" \
    "$(head -n 1 "$dir/output")"
  same "$name: the sizes come before any password" \
    "apt-get expects to download 12.3 MB and to take 45.6 MB more of the disk." \
    "$(grep -m1 -e 'apt-get expects' -e 'password$' "$dir/output")"
  if [ "$status" -ne 0 ]; then
    check "$name: says that installing needs root" grep -qF "Installing them needs root" "$dir/output"
    same "$name: the commands to run" "$admin" \
      "$(grep -A3 'both at once:$' "$dir/output" | tail -n 3 | sed 's/^  //' | tr '\n' ';' | sed 's/;$//')"
  fi
  same "$name: the calls" "$calls" "$(tr '\n' ';' < "$dir/calls" | sed 's/;$//')"
done

# Nothing missing: no sudo asked, nothing installed, no cache rebuilt.
stand_ins "$work/all-there" refuses
run_step "$work/all-there" yes dpkg bash
same "all installed: exit status" 0 "$(cat "$work/all-there/status")"
same "all installed: no calls" "" "$(cat "$work/all-there/calls")"
finish
