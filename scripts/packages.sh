#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by the set-up scripts: installs the Debian packages that are missing, as root or
# through sudo, and tells whether a display answers.

# package_list FILE…: the package names in the lists, one a line, without the comments.
package_list() {
  sed 's/#.*//' "$@" | tr -s ' \t' '\n' | sed '/^$/d'
}

# missing_packages NAME…: the names that dpkg does not hold as installed.
missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$package"
  done
}

# install_packages [--for PURPOSE] NAME…: installs the missing ones without what they
# only recommend (none of it is needed, and it would more than double the download), then
# refreshes the system font cache, since fonts installed after fontconfig's own set-up
# leave that cache stale and every program would then write a cache of its own into the
# user's home. It says what it installs and for what (PURPOSE, "build the game and run its
# tests" unless given) before sudo may ask for a password. Without root or a working sudo
# it prints the commands an administrator would run, and fails.
install_packages() {
  local purpose="build the game and run its tests"
  if [ "${1-}" = --for ]; then
    purpose=$2
    shift 2
  fi
  local missing
  mapfile -t missing < <(missing_packages "$@")
  ((${#missing[@]})) || return 0

  local install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
  echo "To $purpose, apt-get installs these Debian packages and the libraries they need:"
  echo "  ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
    if ! command -v sudo > /dev/null; then
      explain_missing_root "sudo is not installed here" "${install[@]}"
      return 1
    fi
    echo "apt-get needs root: sudo may ask for $(id -un)'s password."
    if ! sudo true; then
      explain_missing_root "sudo does not let $(id -un) in" "${install[@]}"
      return 1
    fi
  fi
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
  "${as_root[@]}" fc-cache -s
}

# explain_missing_root WHY INSTALL-COMMAND…
explain_missing_root() {
  local why=$1
  shift
  {
    echo "Installing them needs root, and $why."
    echo "Run this again as root or as a user with sudo rights, or have an administrator run:"
    echo "  apt-get update -q"
    echo "  $*"
    echo "  fc-cache -s"
  } >&2
}

# display_answers: names the display the game's window would open on, or fails when
# neither a Wayland compositor (WAYLAND_DISPLAY) nor an X server (DISPLAY) answers.
display_answers() {
  perl "$(dirname "${BASH_SOURCE[0]}")/display_probe.pl"
}
