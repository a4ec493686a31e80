#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder and checks it as a desktop would read it.
# Usage: staged_tree_test.sh BUILD-DIR STAGE-DIR
set -uo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
build=$1
stage=$2

rm -rf "$stage"
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null; then
  echo "cmake --install failed"
  exit 1
fi
cd "$stage" || exit 1

# man_page_reads LOCALE OPTIONS…: the page formats there, and groff has nothing to say.
man_page_reads() {
  local locale=$1 warnings
  shift
  warnings=$(LC_ALL=$locale MANROFFSEQ='' MANWIDTH=80 man --warnings "$@" -l \
    usr/share/man/man6/pellandor.6.gz 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}
# man_page_text LOCALE: the page as man shows it there, one line.
man_page_text() {
  LC_ALL=$1 MANWIDTH=80 man -l usr/share/man/man6/pellandor.6.gz 2> /dev/null | LC_ALL=$1 col -bx | tr -s ' \n' ' '
}
same "the installed files" "$expected_files" "$(find . -type f | sed 's|^\./||' | sort)"

desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstream_valid validate "$metainfo"
check "the program is executable" test -x usr/games/pellandor
check "the program finds its module at ../lib/pellandor/" \
  test -f "$(dirname usr/games/pellandor)/../lib/pellandor/libpellandor_web.so"
check "the manual page reads without a warning in UTF-8" man_page_reads C.UTF-8 -E UTF-8 -Tutf8 -Z
check "the manual page reads without a warning in the C locale" man_page_reads C
# The window's Chinese labels, beside their English words where the terminal shows them,
# and the English words alone where it shows ASCII.
for words in "Press Start (开始) and" "in the Settings (设定) group" "with Reset farm (重设农地)." \
  "from Start (开始) to the size bar, to Reset farm (重设农地), to the farm"; do
  check "in UTF-8 the manual page says \"$words\"" grep -qF "$words" <<< "$(man_page_text C.UTF-8)"
  # shellcheck disable=SC2001  # a class of characters, beyond a pattern's reach
  ascii=$(sed 's/ ([^ -~]*)//g' <<< "$words")
  check "in the C locale the manual page says \"$ascii\"" grep -qF "$ascii" <<< "$(man_page_text C)"
done

# The three files must name one another, or menus and software centres lose the game.
same "Exec starts the installed program" "Exec=pellandor" "$(grep '^Exec=' "$desktop")"
same "Icon names the installed icons" "Icon=$app_id" "$(grep '^Icon=' "$desktop")"
same "the metainfo launches the menu entry" "$app_id.desktop" \
  "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
same "the metainfo's id" "$app_id" "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"
finish
