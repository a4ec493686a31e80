#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Run by ctest before the first test and after the last (CTestCustom.cmake): the tests get
# a HOME and a TMPDIR of their run's own, and afterwards nothing may be left in that TMPDIR,
# nor anything new in the real home or /tmp. New entries there count only if they are the
# user's, still there a few seconds later, and neither a running X server's lock or socket
# nor a compiler's scratch file (cc??????.*). On a developer's machine other programs (a
# build, a desktop, another suite) come and go there too, so they are only named; in CI,
# where the suite runs alone, they fail the run.
# Usage: leftovers.sh before|after SCRATCH-DIR REAL-HOME [TMP, /tmp unless given]
set -uo pipefail
when=$1
scratch=$2
home=$3
tmp=${4:-/tmp}

# listing: the folders of the real home where programs keep their files, two levels down
# (a program's own folder and what is in it), and /tmp with what is in its X folders (the
# folders themselves, shared by every X server, stay once the first one made them).
listing() {
  {
    find "$home/.cache" "$home/.config" "$home/.local/share" "$home/.local/state" \
      -mindepth 1 -maxdepth 2 -print
    find "$tmp" "$tmp/.X11-unix" "$tmp/.ICE-unix" -mindepth 1 -maxdepth 1 -print
  } 2> /dev/null | grep -vxF -e "$scratch" -e "$tmp/.X11-unix" -e "$tmp/.ICE-unix" | sort -u
}

# running_x_server PATH: a lock file or socket of an X server that is still running.
running_x_server() {
  local number pid
  case $1 in
    "$tmp"/.X*-lock) number=${1#"$tmp"/.X}; number=${number%-lock} ;;
    "$tmp"/.X11-unix/X*) number=${1#"$tmp"/.X11-unix/X} ;;
    *) return 1 ;;
  esac
  [ -f "$tmp/.X$number-lock" ] || return 1
  pid=$(tr -dc 0-9 < "$tmp/.X$number-lock")
  [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null
}

case $when in
  before)
    listing > "$scratch/before.txt" || true
    ;;
  after)
    status=0
    left=$(find "$scratch/tmp" -mindepth 1 -maxdepth 1)
    if [ -n "$left" ]; then
      printf 'The tests left these in their TMPDIR:\n%s\n' "$left" >&2
      status=1
    fi
    new=$( (listing || true) | comm -13 "$scratch/before.txt" -)
    if [ -n "$new" ]; then
      sleep 5
      kept=()
      while IFS= read -r path; do
        [ -O "$path" ] || continue
        [[ ${path#"$tmp"/} =~ ^cc[[:alnum:]]{6}\.[[:alnum:]]+$ ]] && continue
        running_x_server "$path" && continue
        kept+=("$path")
      done <<< "$new"
      if ((${#kept[@]})); then
        printf 'New in the home or /tmp since the tests began:\n' >&2
        printf '  %s\n' "${kept[@]}" >&2
        if [ -n "${CI-}" ]; then
          status=1
        else
          echo "(they fail the run in CI, where no other program runs beside the tests)" >&2
        fi
      fi
    fi
    rm -rf "$scratch"
    exit "$status"
    ;;
esac
