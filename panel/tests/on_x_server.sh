#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on an X server of its own, so the windows it makes are real X windows.
# Usage: panel/tests/on_x_server.sh PROGRAM [ARGUMENT...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "FAILED: Xvfb is missing (scripts/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
Stop() {
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap Stop EXIT
# Xvfb picks a free display itself and writes its number to fd 3. Without -noreset it
# resets each time its last client leaves: a connection made just after (the run's set-up
# reads the root window in short connections of its own before Qt connects) may be
# refused, and what the root window held is gone.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
number=""
for _ in $(seq 200); do
  read -r number <"$work/display" || true
  [[ $number =~ ^[0-9]+$ ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAILED: Xvfb stopped: $(cat "$work/xvfb.log")" >&2; exit 1; }
  sleep 0.1
done
[[ $number =~ ^[0-9]+$ ]] || { echo "FAILED: Xvfb gave no display number" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
