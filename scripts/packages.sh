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
# only recommend (none of it is needed), then refreshes the system font cache, since fonts
# installed after fontconfig's own set-up leave that cache stale and every program would
# then write a cache of its own into the user's home. Before sudo may ask for a password it
# says what it installs, for what (PURPOSE, "build the game and run its tests" unless
# given) and how much apt-get expects to download and to install. Without root or a sudo
# that lets the user in, it prints the commands an administrator would run, and fails.
install_packages() {
  local purpose="build the game and run its tests"
  if [ "${1-}" = --for ]; then
    purpose=$2
    shift 2
  fi
  local missing
  mapfile -t missing < <(missing_packages "$@")
  ((${#missing[@]})) || return 0

  echo "To $purpose, apt-get installs these Debian packages and the libraries they need:"
  echo "  ${missing[*]}"
  local as_root=()
  if [ "$(id -u)" -eq 0 ]; then
    # Root refreshes the package lists first, so the sizes said are those installed.
    apt-get update -q
    say_sizes "${missing[@]}"
  else
    as_root=(sudo)
    say_sizes "${missing[@]}"
    sudo_lets_in "${missing[@]}" || return 1
    sudo apt-get update -q
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  "${as_root[@]}" fc-cache -s
}

# say_sizes NAME…: what apt-get, asked and answered "no", expects to download and install
# for them, as the package lists stand.
say_sizes() {
  local summary download disk
  # (apt-get answered "no" exits 1; the callers run under set -e)
  summary=$(LC_ALL=C apt-get -o Debug::NoLocking=1 install --assume-no -q \
    --no-install-recommends "$@" 2> /dev/null || true)
  # "0 B/251 MB" when apt's cache holds some of them already
  download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' <<< "$summary")
  download=${download/\// of }
  disk=$(sed -n 's/^After this operation, \([^ ]* [kMG]*B\) of additional.*/\1/p' <<< "$summary")
  if [ -n "$download" ] && [ -n "$disk" ]; then
    echo "apt-get expects to download $download and to take $disk more of the disk."
  else
    echo "apt-get tells the sizes once it has read its package lists."
  fi
}

# sudo_lets_in NAME…: whether sudo runs apt-get for the user, asking for a password where
# it must; if not, says why and what an administrator can run to install NAME….
sudo_lets_in() {
  local user
  user=$(id -un)
  if ! command -v sudo > /dev/null; then
    explain_missing_root "sudo is not installed here" "$@"
    return 1
  fi
  # A rule without a password lets a real command through at once.
  sudo -n true 2> /dev/null && return 0
  # sudo reads a password from the terminal alone: with none, it cannot ask.
  if ! (: < /dev/tty) 2> /dev/null; then
    explain_missing_root "sudo needs $user's password but has no terminal here to ask for it on" "$@"
    return 1
  fi
  echo "apt-get needs root: sudo asks for $user's password."
  if ! sudo true; then
    explain_missing_root "sudo does not let $user in" "$@"
    return 1
  fi
}

# explain_missing_root WHY NAME…: the commands that install NAME… and whatever else the
# play and the test command both need, so that an administrator's one visit does for both.
explain_missing_root() {
  local why=$1 lists listed every
  shift
  lists=$(dirname "${BASH_SOURCE[0]}")
  mapfile -t listed < <(package_list "$lists/packages-play.txt" "$lists/packages-test.txt")
  mapfile -t every < <(missing_packages "$@" "${listed[@]}" | awk '!seen[$0]++')
  {
    echo "Installing them needs root, and $why."
    echo "Run this again as root or as a user with sudo rights, or have an administrator run"
    echo "these commands, which install what scripts/play.sh and scripts/test.sh need, both at once:"
    echo "  apt-get update -q"
    echo "  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ${every[*]}"
    echo "  fc-cache -s"
  } >&2
}

# display_answers: names the display the game's window would open on, or fails when
# neither a Wayland compositor (WAYLAND_DISPLAY) nor an X server (DISPLAY) answers.
display_answers() {
  perl "$(dirname "${BASH_SOURCE[0]}")/display_probe.pl"
}
