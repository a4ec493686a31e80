#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with CPack and checks its fields, its files, that its program
# and module carry Debian's hardening, that lintian finds no error or warning in it and no
# hardening or section note, that removing it leaves nothing, and that apt takes it.
# Usage: debian_package_test.sh BUILD-DIR OUT-DIR VERSION [sanitized]
#   (a build with the sanitizers has no fortified functions, so lintian may say so there)
set -uo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
build=$1
out=$2
version=$3
sanitized=${4-}

rm -rf "$out"
mkdir -p "$out"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(realpath "$out/pellandor_${version}_$(dpkg --print-architecture).deb")
if [ ! -f "$deb" ]; then
  echo "no $deb among:"; ls "$out"
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
same "Package" pellandor "$(field Package)"
same "Version" "$version" "$(field Version)"
same "Architecture" "$(dpkg --print-architecture)" "$(field Architecture)"
same "Section" games "$(field Section)"
check "Maintainer" test -n "$(field Maintainer)"
# No address until the game has a home page of its own.
same "no Homepage" "" "$(field Homepage)"
names() { field "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
depends=$(names Depends)
# Debian 13's libraries with a 64-bit time_t carry "t64" after the name they had before.
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 \
  libqt6webenginewidgets6 fonts-arphic-ukai fonts-dejavu-core qt6-qpa-plugins qt6-wayland; do
  check "Depends on $needed" grep -Eqx "${needed//+/\\+}(t64)?" <<< "$depends"
done
# The right-click menu's Chinese is welcome, not needed: the game plays without it.
check "does not depend on qt6-translations-l10n" bash -c "! grep -qx qt6-translations-l10n <<< '$depends'"
same "Recommends" "qt6-translations-l10n xdg-utils" "$(names Recommends | tr '\n' ' ' | sed 's/ $//')"

same "the packaged files" "$expected_files" \
  "$(dpkg-deb -c "$deb" | awk '/^-/ {print $NF}' | sed 's|^\./||' | sort)"
mkdir -p "$out/unpacked"
dpkg-deb -x "$deb" "$out/unpacked"
check "the packaged program is stripped" \
  bash -c "file '$out/unpacked/usr/games/pellandor' | grep -q ', stripped'"
# Debian's hardening, read off the packaged files: canaries on the stack in both (lintian
# reads the rest: fortified functions, RELRO, bind-now, PIE).
for elf in usr/games/pellandor usr/lib/pellandor/libpellandor_web.so; do
  check "$elf has stack canaries" \
    bash -c "readelf --dyn-syms --wide '$out/unpacked/$elf' | grep -qw '__stack_chk_fail'"
done
# An ordinary user's PATH (login's ENV_PATH) holds the folder Debian keeps games in.
check "/usr/games is on a player's PATH" \
  grep -Eq '^ENV_PATH[[:space:]]+PATH=(.*:)?/usr/games(:|$)' /etc/login.defs

# The version is set once, in the top CMakeLists.txt: every file that shows it agrees.
doc=$out/unpacked/usr/share/doc/pellandor
same "the changelog's version" "$version" \
  "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)"
same "the manual page's version" "\"Pellandor $version\"" \
  "$(zcat "$out/unpacked/usr/share/man/man6/pellandor.6.gz" | sed -n 's/^\.TH PELLANDOR 6 "[^"]*" //p' | sed 's/ "Games"$//')"
same "the metainfo's release" "$version" "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
  "$out/unpacked/usr/share/metainfo/$app_id.metainfo.xml")"
# And so is the release date, in each file's own way of writing it.
released=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' \
  "$out/unpacked/usr/share/metainfo/$app_id.metainfo.xml")
same "the changelog's date" "$released" \
  "$(date -u +%F -d "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Date)")"
same "the manual page's date" "$released" \
  "$(zcat "$out/unpacked/usr/share/man/man6/pellandor.6.gz" | sed -n 's/^\.TH PELLANDOR 6 "\([^"]*\)".*/\1/p')"
same "the copyright file's format" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  "$(head -n 1 "$doc/copyright")"

# dpkg takes away exactly the files it unpacked when the package has no maintainer
# scripts and no configuration files, so remove and then purge leave nothing behind.
same "the control files" "control md5sums" \
  "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||; /^$/d' | sort | tr '\n' ' ' | sed 's/ $//')"

# Debian's own checks, pedantic and with the informational tags, with nothing at the error
# or warning level and no note on hardening or needless sections. lintian keeps its
# scratch files in a TMPDIR and HOME of the test's own.
mkdir -p "$out/home" "$out/tmp"
HOME=$out/home TMPDIR=$out/tmp lintian --pedantic -I "$deb" > "$out/lintian.txt" 2>&1
echo $? > "$out/lintian.status"
# AppStream 1.0 warns that the metainfo names no home page, and lintian passes that on:
# the one warning allowed, while appstreamcli finds nothing else in the package's tree.
lintian_faults() {
  local faults
  faults=$(grep -E '^[EW]: ' "$out/lintian.txt")
  if appstream_valid validate-tree "$out/unpacked" > /dev/null; then
    faults=$(grep -v '^W: pellandor: appstream-metadata-validation-failed' <<< "$faults")
  fi
  [ -z "$faults" ] || echo "$faults"
}
lintian_clean() {
  ! lintian_faults | grep . || return 1
  [ "$(cat "$out/lintian.status")" -eq 0 ] || { cat "$out/lintian.txt"; return 1; }
}
check "lintian --pedantic: no error or warning" lintian_clean
allowed='^$'
# The module is built with _FORTIFY_SOURCE like the program, but calls no function glibc
# fortifies (its copies are memcpy and memmove of sizes known only at run time), so lintian
# cannot tell; its informational tag says so, and that tag alone is allowed for it.
allowed=' hardening-no-fortify-functions \[usr/lib/pellandor/libpellandor_web\.so\]'
[ "$sanitized" = sanitized ] && allowed=' hardening-no-fortify-functions '
check "lintian: no hardening or unneeded-section tag" \
  bash -c "! grep -E ' (hardening-[a-z-]+|binary-has-unneeded-section)( |$)' '$out/lintian.txt' | grep -Ev '$allowed'"

# apt resolves every dependency from this Debian (its archive or what is installed) without
# touching the system.
apt_takes_it() {
  local simulation
  if simulation=$(apt-get install --simulate "$deb" 2>&1) &&
    grep -Eq '^Inst pellandor |pellandor is already the newest version' <<< "$simulation"; then
    return 0
  fi
  echo "$simulation"
  return 1
}
check "apt-get install --simulate" apt_takes_it
finish
