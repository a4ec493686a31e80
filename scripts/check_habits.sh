#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house habits, checked before anything is built: every C++ file as clang-format 19
# formats it (.clang-format), every shell script clean under shellcheck, the files they
# source followed, every Python script clean under pyflakes, the web panel's one header the
# only file it shares with the game, every source file naming its
# licence in an SPDX line near its top, and every commit since the rule began saying one
# change in a subject of at most 72 characters.
# Usage: scripts/check_habits.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# tracked_files: the files of the checkout; outside a git clone, the source tree without
# build folders.
tracked_files() {
  if git -c safe.directory="$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -c safe.directory="$root" ls-files
  else
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
  fi
}

# is_shell_script FILE: named .sh, or starting with a shebang for sh or bash.
is_shell_script() {
  case $1 in
    *.sh) return 0 ;;
  esac
  head -n 1 "$1" | grep -Eq '^#!.*[/ ](ba)?sh( |$)'
}

mapfile -t files < <(tracked_files | sort)
cpp=()
python=()
scripts=()
sources=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  case $file in
    *.cpp | *.h) cpp+=("$file") ;;
    *.py) python+=("$file") ;;
    *) if is_shell_script "$file"; then scripts+=("$file"); fi ;;
  esac
  case $file in
    *.cpp | *.h | *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) sources+=("$file") ;;
    *) if is_shell_script "$file"; then sources+=("$file"); fi ;;
  esac
done

status=0
if ! clang-format-19 --dry-run --Werror "${cpp[@]}"; then
  echo "check_habits: format the files above with clang-format-19 -i" >&2
  status=1
fi
if ! shellcheck -x "${scripts[@]}"; then
  echo "check_habits: shellcheck has findings in the scripts above" >&2
  status=1
fi
if ((${#python[@]})) && ! pyflakes3 "${python[@]}"; then
  echo "check_habits: pyflakes has findings in the Python scripts above" >&2
  status=1
fi
# The line stands right after the shebang or a one-line purpose comment, or above a longer
# opening comment.
unlicensed=()
for file in "${sources[@]}"; do
  head -n 5 "$file" | grep -Eq '^(//|#) SPDX-License-Identifier: MIT$' || unlicensed+=("$file")
done
if ((${#unlicensed[@]})); then
  printf '%s\n' "${unlicensed[@]}" >&2
  echo "check_habits: these files lack a \"SPDX-License-Identifier: MIT\" comment line of its own near their top" >&2
  status=1
fi
# The web panel meets the game through panel/panel.h alone: the game's code includes no
# other file of the panel's, and the panel's code no file of the game's.
seam=()
for file in "${cpp[@]}"; do
  case $file in
    model/* | paint/* | ui/* | app/*) pattern='^#include "panel/' allowed='^#include "panel/panel\.h"' ;;
    panel/tests/* | panel/bench/*) continue ;;
    panel/*) pattern='^#include "(model|paint|ui|app)/' allowed='^$' ;;
    *) continue ;;
  esac
  if grep -E "$pattern" "$file" | grep -Evq "$allowed"; then seam+=("$file"); fi
done
if ((${#seam[@]})); then
  printf '%s\n' "${seam[@]}" >&2
  echo "check_habits: these files reach across the panel's seam: only panel/panel.h may be shared" >&2
  status=1
fi
# This commit and those made on top of it, the first written under the rule once every
# branch of the house pass had been merged; older subjects stay as they were. A clone
# without it (a shallow one, or a source tree) has nothing to check.
kFirstRuledCommit=f02c92e416949fb106cd4b6cf4fde5231fc944ad
subjects=0
if git -c safe.directory="$root" cat-file -e "$kFirstRuledCommit^{commit}" 2>/dev/null; then
  while IFS= read -r subject; do
    subjects=$((subjects + 1))
    if ((${#subject} > 72)) || [[ $subject == *";"* ]]; then
      echo "check_habits: commit subject over 72 characters or with a \";\" list: $subject" >&2
      status=1
    fi
  done < <(git -c safe.directory="$root" log --no-merges --format=%s "$kFirstRuledCommit" -1
    git -c safe.directory="$root" log --no-merges --ancestry-path --format=%s \
      "$kFirstRuledCommit..HEAD")
fi
if ((status == 0)); then
  echo "check_habits: ${#cpp[@]} C++ files formatted, ${#scripts[@]} scripts clean," \
    "${#python[@]} Python scripts clean, ${#sources[@]} source files licensed," \
    "$subjects commit subjects short"
fi
exit "$status"
