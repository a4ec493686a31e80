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

# The manual page for every locale, and the one for a Chinese locale beside it.
page=usr/share/man/man6/pellandor.6.gz
zh_page=usr/share/man/zh_CN/man6/pellandor.6.gz
# man_page_reads LOCALE PAGE OPTIONS…: the page formats there, and groff has nothing to say.
man_page_reads() {
  local locale=$1 page=$2 warnings
  shift 2
  warnings=$(LC_ALL=$locale MANROFFSEQ='' MANWIDTH=80 man --warnings "$@" -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
}
# man_page_text LOCALE PAGE: the page as man shows it there, one line.
man_page_text() {
  LC_ALL=$1 MANWIDTH=80 man -l "$2" 2> /dev/null | LC_ALL=$1 col -bx | tr -s ' \n' ' '
}
# man_finds LOCALE: the page man-db picks for a reader in LOCALE, from the staged tree
# alone; the Chinese locale is made for the test, since a system may have none.
man_finds() {
  LOCPATH="$locales" LC_ALL=$1 MANPATH="$PWD/usr/share/man" man -w pellandor 2>&1 | sed "s|^$PWD/||"
}
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i zh_CN -f UTF-8 "$locales/zh_CN.UTF-8" 2> /dev/null
same "the installed files" "$expected_files" "$(find . -type f | sed 's|^\./||' | sort)"

desktop=usr/share/applications/$app_id.desktop
metainfo=usr/share/metainfo/$app_id.metainfo.xml
check "desktop-file-validate" desktop-file-validate "$desktop"
check "appstreamcli validate" appstream_valid validate "$metainfo"
check "the program is executable" test -x usr/games/pellandor
check "the program finds its module at ../lib/pellandor/" \
  test -f "$(dirname usr/games/pellandor)/../lib/pellandor/libpellandor_web.so"
for locale in C C.UTF-8; do
  check "the manual page reads without a warning in $locale" man_page_reads "$locale" "$page"
done
check "the Chinese manual page reads without a warning in UTF-8" \
  man_page_reads C.UTF-8 "$zh_page" -E UTF-8 -Tutf8 -Z
# man-db keeps one formatted copy of a page for every locale that reads it: whichever
# formats it first, a reader in the C locale must see ASCII words, never "Start (??)".
check "the manual page is ASCII alone" bash -c "! zcat '$page' | LC_ALL=C grep -q '[^ -~]'"
same "man finds the page for the C locale" "$page" "$(man_finds C)"
same "man finds the Chinese page for zh_CN" "$zh_page" "$(man_finds zh_CN.UTF-8)"
# The window's Chinese labels beside their English words in the Chinese page, the English
# words alone in the other; and what the game does, as the game does it.
for words in "Press Start (开始) and" "in the Settings (设定) group" "Reset farm (重设农地) lays it out." \
  "from Start (开始) to the size bar, to Reset farm (重设农地), to the farm" \
  "plus the seconds left (剩余时间) and 5 more" \
  "scores (S - 3) × the watered cells, where S is the size shown on the size bar" \
  "The countdown reaching 0 does not end the game" \
  "T on the farm tells a screen reader" "J, E on the farm move the cursor to the next empty cell" \
  "F6, Esc in the web panel" \
  "Home, End on the size bar choose one size smaller / one size larger / 5, 9, for the next reset." \
  "one line on standard error names what is missing and where the game looked"; do
  check "the Chinese page says \"$words\"" grep -qF "$words" <<< "$(man_page_text C.UTF-8 "$zh_page")"
  # shellcheck disable=SC2001  # a class of characters, beyond a pattern's reach
  english=$(sed 's/ ([^ -~]*)//g' <<< "$words")
  check "in UTF-8 the manual page says \"$english\"" grep -qF "$english" <<< "$(man_page_text C.UTF-8 "$page")"
  check "in the C locale the manual page says \"${english//×/x}\"" grep -qF "${english//×/x}" \
    <<< "$(man_page_text C "$page")"
done

# The three files must name one another, or menus and software centres lose the game.
same "Exec starts the installed program" "Exec=pellandor" "$(grep '^Exec=' "$desktop")"
same "Icon names the installed icons" "Icon=$app_id" "$(grep '^Icon=' "$desktop")"
same "the metainfo launches the menu entry" "$app_id.desktop" \
  "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
same "the metainfo's id" "$app_id" "$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")"
finish
