#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints what apt would add for the play and test commands, and for the game's package,
# with and without the packages' recommendations, as a Markdown table. Nothing is
# installed: apt-get is asked and answered "no". Run it on a fresh system, or on one in a
# folder (a debootstrap chroot) given as ROOT, after `apt-get update` there.
# Usage: scripts/install_figures.sh [--root ROOT] [--deb PACKAGE.deb]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR
source "$root/scripts/packages.sh"

system=/
deb=
while [ $# -gt 0 ]; do
  case $1 in
    --root) system=$2 ;;
    --deb) deb=$(realpath "$2") ;;
    *) echo "usage: $0 [--root ROOT] [--deb PACKAGE.deb]" >&2 && exit 2 ;;
  esac
  shift 2
done

in_system() {
  if [ "$system" = / ]; then "$@"; else chroot "$system" "$@"; fi
}

# figures WHAT RECOMMENDS NAME…: one row of the table, from apt's own summary lines.
figures() {
  local what=$1 recommends=$2 summary
  shift 2
  summary=$(in_system env LC_ALL=C apt-get install --assume-no "$recommends" "$@" 2>&1 || true)
  local added upgraded download installed
  added=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' <<< "$summary")
  upgraded=$(sed -n 's/^\([0-9]*\) upgraded.*/\1/p' <<< "$summary")
  download=$(sed -n 's/^Need to get \([^ ]* [kMG]*B\).*/\1/p' <<< "$summary")
  installed=$(sed -n 's/^After this operation, \([^ ]* [kMG]*B\).*/\1/p' <<< "$summary")
  echo "| $what | $recommends | ${added:-0} | ${upgraded:-0} | ${download:-0 B} | ${installed:-0 B} |"
}

mapfile -t play < <(package_list "$root/scripts/packages-play.txt")
mapfile -t test < <(package_list "$root/scripts/packages-play.txt" "$root/scripts/packages-test.txt")
echo "| for | recommendations | packages added | upgraded | downloaded | installed |"
echo "|---|---|---|---|---|---|"
for recommends in --no-install-recommends --install-recommends; do
  figures scripts/play.sh "$recommends" "${play[@]}"
  figures scripts/test.sh "$recommends" "${test[@]}"
  if [ -n "$deb" ]; then
    # apt reads a local package from a path it can see: inside a chroot, a copy there.
    local_deb=$deb
    if [ "$system" != / ]; then
      cp "$deb" "$system/tmp/"
      local_deb=/tmp/$(basename "$deb")
    fi
    figures "$(basename "$deb")" "$recommends" "$local_deb"
  fi
done
