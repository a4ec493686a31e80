#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one of the README's commands as a newcomer would: on a fresh minimal Debian of the
# given release (debootstrap --variant=minbase, with git and sudo), in a clone of this
# checkout's current commit, as root or as a user with sudo rights, then says how many
# packages it added, what apt downloaded and installed, how long it took and how it ended.
# Needs root on a Debian machine with debootstrap (and, for --play, Xvfb and xdotool).
#
# Usage: scripts/fresh_debian.sh [--user] [--play] [--base TREE] RELEASE DIR
#   RELEASE  a Debian release debootstrap knows: bookworm (12), trixie (13), forky…
#   DIR      a folder of its own for the run: the system is made in DIR/root and the
#            command's output kept in DIR/run.log; a DIR left by an earlier run is
#            emptied first
#   --user   run the command as "player", a user in group sudo (no password asked)
#   --play   run scripts/play.sh on an Xvfb display of this machine, and time it to the
#            game's window; the default is scripts/test.sh
#   --base   copy TREE, a system debootstrap made before, instead of making one
# The mirror is debootstrap's own unless DEBIAN_MIRROR names another.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
as_user=false
play=false
base=
while [ $# -gt 2 ]; do
  case $1 in
    --user) as_user=true ;;
    --play) play=true ;;
    --base)
      base=$2
      shift
      ;;
    *) break ;;
  esac
  shift
done
if [ $# -ne 2 ]; then
  sed -n '/^# Usage/,/^# The mirror/p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
release=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
system="$dir/root"
log="$dir/run.log"
[ "$(id -u)" -eq 0 ] || {
  echo "fresh_debian: debootstrap and chroot need root" >&2
  exit 1
}

mounted=()
xvfb_pid=
# leave: everything this run mounted, newest first, and its display.
# shellcheck disable=SC2317,SC2329  # run by the trap: older shellcheck says SC2317, newer SC2329
leave() {
  local index
  for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
    umount --lazy "${mounted[index]}" 2> /dev/null || true
  done
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null || true
}
trap leave EXIT

# mount_in TARGET MOUNT-ARGUMENTS…: mounts inside the new system, and keeps it to unmount.
mount_in() {
  local target="$system$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

# make_system: a fresh minbase system in $system, from the base tree or from debootstrap.
make_system() {
  if [ -d "$system" ]; then
    findmnt --list --noheadings --output TARGET | grep -q "^$system" && {
      echo "fresh_debian: something is still mounted under $system" >&2
      exit 1
    }
    rm -rf --one-file-system "$system"
  fi
  if [ -n "$base" ]; then
    cp -a "$base" "$system"
  else
    # shellcheck disable=SC2086 # an unset mirror is no argument at all
    debootstrap --variant=minbase --include=git,sudo,ca-certificates "$release" "$system" \
      ${DEBIAN_MIRROR-} > "$dir/debootstrap.log" 2>&1 ||
      { tail -n 20 "$dir/debootstrap.log" >&2; exit 1; }
  fi
  cp /etc/resolv.conf "$system/etc/resolv.conf"
  # As an installed system names itself, or sudo says on every call that it cannot.
  echo "127.0.1.1 $(hostname)" >> "$system/etc/hosts"
  mount_in /proc -t proc proc
  mount_in /sys -t sysfs sysfs
  mount_in /dev --bind /dev
  mount_in /dev/pts --bind /dev/pts
  mount_in /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm
}

# clone_as HOME UID:GID: a clone of this checkout's commit in HOME/pellandor, owned by them.
clone_as() {
  local checkout="$system$1/pellandor"
  git clone --quiet --no-hardlinks "$root" "$checkout"
  git -C "$checkout" checkout --quiet --detach "$(git -C "$root" rev-parse HEAD)"
  chown -R "$2" "$checkout"
}

# in_system USER HOME COMMAND: runs COMMAND in the clone with a newcomer's bare
# environment: no locale set, as on a fresh system.
in_system() {
  local user=$1 home=$2
  shift 2
  chroot --userspec="$user:$user" "$system" /usr/bin/env -i HOME="$home" USER="$user" \
    LOGNAME="$user" SHELL=/bin/bash PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    ${DISPLAY:+DISPLAY="$DISPLAY"} /bin/bash -c "cd ~/pellandor && $*"
}

# start_display: an Xvfb of this machine's, its socket seen inside the new system.
start_display() {
  local number
  for number in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || break
  done
  Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp > "$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$number"
  until [ -e "/tmp/.X11-unix/X$number" ]; do
    kill -0 "$xvfb_pid" || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
  mount_in /tmp/.X11-unix --bind /tmp/.X11-unix
}

# installed_count: how many packages dpkg holds as installed in the new system.
installed_count() {
  # shellcheck disable=SC2016  # dpkg's own field name
  chroot "$system" dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed'
}

# apt_figures: what apt said it would add, download and install, from the run's log.
apt_figures() {
  grep -E 'upgraded, .* newly installed|^Need to get|^After this operation' "$log" || true
}

make_system
user=root home=/root
if "$as_user"; then
  user=player home=/home/player
  chroot "$system" useradd --create-home --groups sudo --shell /bin/bash "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" > "$system/etc/sudoers.d/$user"
  chmod 440 "$system/etc/sudoers.d/$user"
fi
# The new system's own numbers: this machine may have no such user.
clone_as "$home" "$(chroot "$system" id -u "$user"):$(chroot "$system" id -g "$user")"
before=$(installed_count)
if "$play"; then
  start_display
  command=scripts/play.sh
else
  command=scripts/test.sh
fi

start=$(date +%s)
status=0
if "$play"; then
  in_system "$user" "$home" "$command" > "$log" 2>&1 &
  game=$!
  window=
  until window=$(xdotool search --onlyvisible --name '^Pellandor$' 2> /dev/null | head -n 1) &&
    [ -n "$window" ]; do
    kill -0 "$game" 2> /dev/null || break
    sleep 0.5
  done
  end=$(date +%s)
  # The game ends on SIGTERM as if its window were closed.
  if [ -n "$window" ]; then
    kill -TERM "$(xdotool getwindowpid "$window")"
  else
    status=1
  fi
  wait "$game" || true
else
  in_system "$user" "$home" "$command" > "$log" 2>&1 || status=$?
  end=$(date +%s)
fi

echo "fresh_debian: $release, $command as $user: exit $status after $((end - start)) s," \
  "$(($(installed_count) - before)) packages added; the run's log is $log"
apt_figures
tail -n 3 "$log"
exit "$status"
