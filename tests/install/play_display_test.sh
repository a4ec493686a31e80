#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The play command asks for a display before it downloads anything: with none set, with a
# socket whose server has gone, or with one that takes the connection and never answers,
# it says so, points to the tests, and stops before apt-get, sudo or cmake; an X server
# (Xvfb) and a Wayland compositor (weston) that answer are found. The commands it would
# call are stand-ins that only record, and it runs from a copy of the scripts.
# Usage: play_display_test.sh WORK-DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/checks.sh"
work=$(realpath -m "$1")
rm -rf "$work"
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$here/../../scripts/play.sh" "$here/../../scripts/packages.sh" "$here/../../scripts/display_probe.pl" \
  "$here/../../scripts/packages-play.txt" "$work/tree/scripts/"
for tool in dirname perl sed tr grep cat env dpkg-query; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
for tool in apt-get sudo cmake fc-cache; do
  printf '#!/bin/bash\necho "%s $*" >> %q\n' "$tool" "$work/calls" > "$work/bin/$tool"
done
chmod +x "$work/bin"/*

# play CASE DISPLAY WAYLAND_DISPLAY: play.sh in that environment, its status and output
# left in WORK-DIR/CASE.*.
play() {
  : > "$work/calls"
  env -i PATH="$work/bin" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
    ${2:+DISPLAY="$2"} ${3:+WAYLAND_DISPLAY="$3"} \
    "$BASH" "$work/tree/scripts/play.sh" > "$work/$1.output" 2>&1
  echo $? > "$work/$1.status"
}

# A display number no server has (none holds its lock file) and a socket for it that no
# one listens on, as a crashed server leaves it.
gone=""
for ((number = 500; number < 600; number++)); do
  if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
    gone=$number
    break
  fi
done
mkdir -m 700 "$work/runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/runtime/wayland-gone"
# A compositor that takes the connection and never says a word.
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen()
held = []
while True:
    held.append(s.accept())
' "$work/runtime/wayland-mute" &
mute=$!
trap 'kill "$mute" ${xvfb:+"$xvfb"} ${weston:+"$weston"} 2> /dev/null' EXIT
for ((tries = 0; tries < 50; tries++)); do
  [ -S "$work/runtime/wayland-mute" ] && break
  sleep 0.1
done

# case          DISPLAY       WAYLAND_DISPLAY
cases=(
  "unset||"
  "x-gone|:$gone|"
  "wayland-gone||wayland-gone"
  "wayland-mute|:$gone|wayland-mute"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name display wayland <<< "$entry"
  play "$name" "$display" "$wayland"
  same "$name: exit status" 1 "$(cat "$work/$name.status")"
  check "$name: says no display answers" grep -qF "no display answers here" "$work/$name.output"
  check "$name: points to the tests" grep -qF "The tests need no display (they start their own): scripts/test.sh" \
    "$work/$name.output"
  same "$name: nothing installed or built" "" "$(cat "$work/calls")"
done

# Displays that answer, asked the way play.sh asks.
answers() {
  env -i PATH="$work/bin" XDG_RUNTIME_DIR="$work/runtime" ${1:+DISPLAY="$1"} ${2:+WAYLAND_DISPLAY="$2"} \
    perl "$work/tree/scripts/display_probe.pl"
}
# Both programs are left with no display of the test's or the machine's to pick up.
: > "$work/xvfb.display"
env -u DISPLAY -u WAYLAND_DISPLAY Xvfb -displayfd 3 -nolisten tcp 3> "$work/xvfb.display" 2> "$work/xvfb.log" &
xvfb=$!
number=""
for ((tries = 0; tries < 100; tries++)); do
  read -r number < "$work/xvfb.display" || true
  [[ $number =~ ^[0-9]+$ ]] && break
  sleep 0.1
done
same "an X server answers" "DISPLAY=:$number" "$(answers ":$number" "")"
same "a mute compositor is passed over for the X server" "DISPLAY=:$number" "$(answers ":$number" wayland-mute)"

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" \
  weston --backend=headless-backend.so --use-pixman --socket=wayland-live --idle-time=0 \
  > "$work/weston.log" 2>&1 < /dev/null &
weston=$!
for ((tries = 0; tries < 100; tries++)); do
  [ -S "$work/runtime/wayland-live" ] && break
  sleep 0.1
done
same "a Wayland compositor answers" "WAYLAND_DISPLAY=wayland-live" "$(answers "" wayland-live)"
finish
