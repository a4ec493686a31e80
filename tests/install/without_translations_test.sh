#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as installed without the recommended qt6-translations-l10n: a copy of the
# program and its module whose Qt (told by a qt.conf beside the program) has a
# translations folder with the engine's locales but no Qt translation. Its web panel comes
# up without loading the engine's Chinese words and without a word about them on stderr,
# while the build's own program does load them; and the copy plays a game.
# Usage: without_translations_test.sh PROGRAM MODULE QTPATHS PLAY-TEST SCREEN-CHECK WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/checks.sh"
program=$1
module=$2
qtpaths=$3
play_test=$4
screen_check=$5
work=$(realpath -m "$6")
rm -rf "$work"
mkdir -p "$work/bin" "$work/lib/pellandor" "$work/translations" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/bin/pellandor"
cp "$module" "$work/lib/pellandor/"

query() { "$qtpaths" --query "$1"; }
ln -s "$(query QT_INSTALL_TRANSLATIONS)/qtwebengine_locales" "$work/translations/"
cat > "$work/bin/qt.conf" << CONF
[Paths]
Prefix=$(query QT_INSTALL_PREFIX)
ArchData=$(query QT_INSTALL_ARCHDATA)
Data=$(query QT_INSTALL_DATA)
Libraries=$(query QT_INSTALL_LIBS)
LibraryExecutables=$(query QT_INSTALL_LIBEXECS)
Plugins=$(query QT_INSTALL_PLUGINS)
QmlImports=$(query QT_INSTALL_QML)
Translations=$work/translations
CONF

: > "$work/display"
env -u DISPLAY -u WAYLAND_DISPLAY Xvfb -displayfd 3 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
game=""
trap 'kill ${game:+"$game"} "$xvfb" 2> /dev/null' EXIT
number=""
for ((tries = 0; tries < 100; tries++)); do
  read -r number < "$work/display" || true
  [[ $number =~ ^[0-9]+$ ]] && break
  sleep 0.1
done

# panel_files NAME PROGRAM: starts the program until its web panel's engine is up, and
# leaves the Qt translations and engine resources it had mapped in WORK-DIR/NAME.maps and
# its stderr in WORK-DIR/NAME.log.
panel_files() {
  local name=$1 tries
  env -u WAYLAND_DISPLAY DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    setsid "$2" > /dev/null 2> "$work/$name.log" &
  game=$!
  for ((tries = 0; tries < 300; tries++)); do
    grep -q 'qtwebengine_resources\.pak' "/proc/$game/maps" 2> /dev/null && break
    sleep 0.1
  done
  # The translation is loaded as the panel's page is made, right after the engine.
  sleep 2
  awk '$6 ~ /\.(qm|pak)$/ {print $6}' "/proc/$game/maps" | sort -u > "$work/$name.maps"
  kill -- "-$game" 2> /dev/null
  wait "$game" 2> /dev/null
  game=""
}

panel_files with "$program"
check "with the translations, the panel's engine is up" grep -q 'qtwebengine_resources\.pak' "$work/with.maps"
check "with the translations, the engine's Chinese words are loaded" \
  grep -q '/qtwebengine_zh_CN\.qm$' "$work/with.maps"
panel_files without "$work/bin/pellandor"
check "without them, the panel's engine is up" grep -q 'qtwebengine_resources\.pak' "$work/without.maps"
check "without them, no Qt translation is loaded" bash -c "! grep '\\.qm\$' '$work/without.maps'"
check "without them, nothing is said about it" \
  bash -c "! grep -Ei 'translat|\\.qm|zh_CN' '$work/without.log'"
kill "$xvfb" 2> /dev/null

check "without them, the game plays" bash "$play_test" "$work/bin/pellandor" "$screen_check"
finish
