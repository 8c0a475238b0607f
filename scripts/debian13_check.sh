#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays and tests the project on a fresh Debian 13 (trixie) machine: bootstraps a trixie root, installs
# git there as the README says a fresh machine needs, clones the project into it and runs the README's
# two commands inside it, scripts/play.sh (its window must appear, and the game must end with status 0
# when asked to close) and scripts/test.sh (the whole test command). Prints each step's time and result
# and ends with a summary; the status is non-zero when any step failed.
#
#   scripts/debian13_check.sh [CHECKOUT]
#
# CHECKOUT is a git checkout of the project (default: the one this script is in); its committed HEAD is
# what gets cloned, so uncommitted changes are not checked. Runs as root (debootstrap, mount, chroot).
# The host needs debootstrap, Xvfb and xdotool: `apt-get install debootstrap xvfb xdotool` on Debian.
# It is no part of the test command.
#
# The bootstrapped root is kept as a tarball in the cache folder, and so are the packages apt downloads
# inside the root, so a second run skips the bootstrap and the downloads; the root itself is made anew
# from the tarball every run and removed afterwards (remove the tarball to bootstrap anew, from a newer
# point release). Environment:
#   TREVALON_DEBIAN13_CACHE  the cache folder (default /var/cache/trevalon-debian13)
#   TREVALON_DEBIAN13_WORK   where the root and the logs go (default /var/tmp/trevalon-debian13)
#   TREVALON_DEBIAN13_KEEP=1 keeps the root after the run, for a look inside
#   TREVALON_DEBIAN13_MIRROR the Debian mirror (default: the first one apt uses on this machine)
#
# The root shares this machine's /tmp: X servers are found by the lock files and sockets there, and
# their abstract sockets are shared anyway (one network namespace), so a root with a /tmp of its own
# would pick display numbers that servers of this machine already hold.
set -euo pipefail

readonly SUITE=trixie
readonly WINDOW_TITLE=Trevalon
readonly PLAY_TIMEOUT_S=3600 # a fresh root installs the packages and builds the game first
readonly CLOSE_TIMEOUT_S=60

script_dir=$(cd "$(dirname "$0")" && pwd)
checkout=$(cd "${1:-$script_dir/..}" && pwd)
cache=${TREVALON_DEBIAN13_CACHE:-/var/cache/trevalon-debian13}
work=${TREVALON_DEBIAN13_WORK:-/var/tmp/trevalon-debian13}
root=$work/root
logs=$work/logs
tarball=$cache/$SUITE-root.tar.gz
archives=$cache/apt-archives

fail_early() {
    echo "debian13_check: $*" >&2
    exit 2
}

[ "$(id -u)" -eq 0 ] || fail_early "must run as root (debootstrap, mount and chroot need it)"
for tool in debootstrap Xvfb xdotool git findmnt; do
    command -v "$tool" >/dev/null ||
        fail_early "$tool is missing: apt-get install debootstrap xvfb xdotool git util-linux"
done
git -C "$checkout" rev-parse --verify -q HEAD >/dev/null || fail_early "$checkout is not a git checkout"

# The first Debian archive that apt on this machine reads, in either sources format.
host_mirror() {
    local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    local found
    found=$(grep -hsE '^(deb[[:space:]]|URIs:)' "${sources[@]}" |
        grep -oE 'https?://[^[:space:]]+/debian/?([[:space:]]|$)' | head -n 1 | tr -d '[:space:]') || true
    echo "${found:-http://deb.debian.org/debian}"
}
mirror=${TREVALON_DEBIAN13_MIRROR:-$(host_mirror)}
mirror=${mirror%/}

# --- results --------------------------------------------------------------------------------------------

summary=()
failed=0
step_started=0

step_begin() {
    echo "== $1"
    step_started=$(date +%s)
}

step_end() { # NAME STATUS [DETAIL]
    local seconds=$(($(date +%s) - step_started))
    local result=passed
    [ "$2" -eq 0 ] || {
        result="FAILED (status $2)"
        failed=1
    }
    local line
    line=$(printf '%-28s %4dm%02ds  %s%s' "$1" $((seconds / 60)) $((seconds % 60)) "$result" "${3:+  $3}")
    echo "   $line"
    summary+=("$line")
}

# --- the root's mounts, always undone -------------------------------------------------------------------

mounted=()
xvfb=0

mount_in_root() { # TARGET MOUNT-ARGUMENTS...
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted=("$target" "${mounted[@]}")
    # Private, so that what is mounted inside a bound folder never shows in this machine's one (hosts
    # whose / is a shared mount would pass it on).
    mount --make-private "$target"
}

mounts_under_root() {
    findmnt -rn -o TARGET | grep -E "^$root(/|$)" || true
}

unmount_all() {
    local target
    for target in "${mounted[@]}"; do
        umount "$target" 2>/dev/null || umount -l "$target" || true
    done
    mounted=()
}

# Never removes a root that still has something mounted in it: that would empty this machine's /tmp or
# /dev through the bind mounts.
remove_root() {
    [ -e "$root" ] || return 0
    if [ -n "$(mounts_under_root)" ]; then
        echo "debian13_check: still mounted under $root, left in place:" >&2
        mounts_under_root >&2
        return 1
    fi
    rm -rf "$root"
}

locked=0

finish() {
    [ "$locked" -eq 1 ] || return 0 # the root and its mounts are another run's
    [ "$xvfb" -eq 0 ] || kill "$xvfb" 2>/dev/null || true
    unmount_all
    if [ "${TREVALON_DEBIAN13_KEEP:-0}" = 1 ]; then
        echo "The root is kept in $root"
    else
        remove_root || true
    fi
}
trap finish EXIT
trap 'exit 130' INT TERM

# --- the root -------------------------------------------------------------------------------------------

bootstrap() {
    mkdir -p "$cache"
    local fresh=$work/bootstrap
    rm -rf "$fresh"
    debootstrap --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$SUITE" "$fresh" "$mirror" \
        >"$logs/bootstrap.log" 2>&1 || return 1
    cat >"$fresh/etc/apt/sources.list" <<EOF
deb $mirror $SUITE main
deb $mirror $SUITE-updates main
deb ${mirror}-security $SUITE-security main
EOF
    tar -C "$fresh" -czf "$tarball.part" --numeric-owner . || return 1
    mv "$tarball.part" "$tarball"
    rm -rf "$fresh"
}

prepare_root() {
    tar -C "$root" -xzf "$tarball" --numeric-owner
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # No daemon that a package installs is started in the root: it would outlive the run and keep the
    # mounts busy.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    mount_in_root /proc -t proc proc
    mount_in_root /sys -t sysfs sysfs
    mount_in_root /dev --bind /dev
    mount_in_root /dev/pts --bind /dev/pts
    mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev shm
    mount_in_root /tmp --bind /tmp
    mkdir -p "$archives"
    mount_in_root /var/cache/apt/archives --bind "$archives"
}

# The environment of root logged in on a fresh machine.
root_env=(/usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)

# Runs a shell command in the root, in the clone's folder once there is one.
in_root() {
    chroot "$root" "${root_env[@]}" /bin/bash -c "cd /root/trevalon 2>/dev/null || cd /root; $1"
}

# --- the README's commands ------------------------------------------------------------------------------

start_display() {
    local number_file=$logs/display
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.2
    done
    [ -s "$number_file" ] || return 1
    DISPLAY=:$(head -n 1 "$number_file")
    export DISPLAY
}

# Starts scripts/play.sh in the root, waits for the game's window, asks the game to close with SIGTERM
# (which it takes as a close request, saving its world) and checks that it ends with status 0.
play_check() {
    # One process from chroot to the game (each execs the next), so the signal reaches the game.
    chroot "$root" "${root_env[@]}" "DISPLAY=$DISPLAY" /bin/bash -c "cd /root/trevalon && exec scripts/play.sh" \
        >"$logs/play.log" 2>&1 &
    local game=$! waited=0
    until xdotool search --onlyvisible --name "^$WINDOW_TITLE\$" >/dev/null 2>&1; do
        if ! kill -0 "$game" 2>/dev/null || [ "$waited" -ge "$PLAY_TIMEOUT_S" ]; then
            kill "$game" 2>/dev/null || true
            wait "$game" || true
            play_detail="no window"
            return 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
    play_detail="window after ${waited} s"
    sleep 5 # a few seconds of play before the close request
    if command -v import >/dev/null; then
        import -window root "$logs/play.png" 2>/dev/null || true
    fi
    kill -TERM "$game"
    local status=0 closing=0
    while kill -0 "$game" 2>/dev/null && [ "$closing" -lt "$CLOSE_TIMEOUT_S" ]; do
        sleep 1
        closing=$((closing + 1))
    done
    wait "$game" || status=$?
    play_detail="$play_detail, exit status $status after SIGTERM"
    return "$status"
}

# The builds' output is quiet but for what the compiler says on stderr.
compiler_warnings() {
    echo "$(grep -c 'warning:' "$1" || true) compiler warnings"
}

# --- the run --------------------------------------------------------------------------------------------

started=$(date +%s)
mkdir -p "$work"
# One run at a time in a work folder: a second one would take the first one's logs and root away.
exec 9>"$work/lock"
flock -n 9 || fail_early "another check runs in $work"
locked=1
rm -rf "$logs"
mkdir -p "$logs"
remove_root || fail_early "remove what is mounted under $root first"
mkdir -p "$root"
echo "Debian $SUITE root in $root from $mirror; logs in $logs"
echo "Checking $(git -C "$checkout" log -1 --format='%h %s' HEAD)"

# A failure here ends the run (set -e), and the trap undoes what was mounted.
if [ -s "$tarball" ]; then
    step_begin "root from the cached $SUITE tarball"
    prepare_root
    step_end "root (cached)" 0
else
    step_begin "debootstrap $SUITE (cached in $tarball)"
    bootstrap || fail_early "debootstrap failed, see $logs/bootstrap.log"
    prepare_root
    step_end "debootstrap" 0
fi
echo "   $(cat "$root/etc/debian_version" 2>/dev/null || echo '?') ($(uname -m))"

step_begin "apt-get install git"
status=0
in_root "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git" \
    >"$logs/git.log" 2>&1 || status=$?
step_end "install git" "$status"

# The clone inside the root reads a bare copy of the checkout: a worktree's git folder lies outside it,
# where the root cannot see.
step_begin "git clone"
status=0
{
    rm -rf "$root/srv/trevalon.git"
    git clone -q --bare "$checkout" "$root/srv/trevalon.git" &&
        in_root "git clone -q /srv/trevalon.git /root/trevalon && git -C /root/trevalon log -1 --format=%h"
} >"$logs/clone.log" 2>&1 || status=$?
step_end "git clone" "$status" "$(tail -n 1 "$logs/clone.log")"
[ "$failed" -eq 0 ] || exit 1

step_begin "scripts/play.sh"
status=0
play_detail=""
if start_display; then
    play_check || status=$?
else
    play_detail="Xvfb did not start"
    status=1
fi
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=0
unset DISPLAY
step_end "scripts/play.sh" "$status" "$play_detail, $(compiler_warnings "$logs/play.log")"

step_begin "scripts/test.sh"
status=0
in_root "scripts/test.sh" >"$logs/test.log" 2>&1 || status=$?
results=$(grep -E '^[0-9]+% tests passed' "$logs/test.log" | sed 's/^/ctest: /' | paste -sd ';' -) || true
step_end "scripts/test.sh" "$status" "$results; $(compiler_warnings "$logs/test.log")"

# The build is clean on Debian 13's compiler too.
step_begin "compiler warnings in both"
warnings=$(cat "$logs/play.log" "$logs/test.log" | grep -c 'warning:' || true)
step_end "no compiler warning" "$((warnings > 0))" "$warnings found"

total=$(($(date +%s) - started))
echo
echo "Debian $SUITE: $(git -C "$checkout" log -1 --format='%h' HEAD) in $((total / 60))m$((total % 60))s, logs in $logs"
printf '  %s\n' "${summary[@]}"
exit "$failed"
