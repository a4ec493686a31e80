#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The house habits, checked before anything is built: every C++ file as clang-format 19
# formats it (.clang-format), every shell script clean under shellcheck, the files they
# source followed, and every source file naming its licence in an SPDX line near its top.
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
scripts=()
sources=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  case $file in
    *.cpp | *.h) cpp+=("$file") ;;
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
if ((status == 0)); then
  echo "check_habits: ${#cpp[@]} C++ files formatted, ${#scripts[@]} scripts clean," \
    "${#sources[@]} source files licensed"
fi
exit "$status"
