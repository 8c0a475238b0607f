#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what a player standing still costs: the CPU time of the whole game process (every thread,
# the graphics driver's included) over a stretch of play without input, in % of one core.
#
#   scripts/idle_cpu.sh [SECONDS]        (default 30)
#
# Builds the Release game under build/release (as scripts/play.sh does; TREVALON_IDLE_BINARY=PATH
# measures another build of it instead) and plays it three times, each on an Xvfb display of its own
# without a window manager, with a fixed seed:
#   - no option, the window focused (xdotool windowfocus) and the pointer inside it;
#   - --fps 60, focused the same way;
#   - no option, the focus on the root window and the pointer outside the game's window.
# Each run waits for the window, lets the start settle (first frames, chunks loaded), then reads
# utime + stime from /proc/PID/stat before and after SECONDS and prints one line, for example
#   no option: 122.4 %
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
[[ $seconds =~ ^[0-9]+$ ]] && [ "$seconds" -gt 0 ] || { echo "usage: scripts/idle_cpu.sh [SECONDS]" >&2; exit 2; }
readonly SETTLE_SECONDS=15
readonly SEED=1234

binary=${TREVALON_IDLE_BINARY:-}
if [ -z "$binary" ]; then
    scripts/setup.sh test # Xvfb, xdotool and xwininfo besides the game's own needs
    cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTREVALON_TESTS=OFF -DTREVALON_BENCH=OFF >/dev/null
    nice cmake --build build/release --target trevalon -j2 >/dev/null
    binary=build/release/trevalon
fi
[ -x "$binary" ] || { echo "idle_cpu: $binary is not built" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-idle.XXXXXX")
game_pid= xvfb_pid=

# Only the processes started here are ended, each by its id.
stop_run() {
    for pid in $game_pid $xvfb_pid; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    game_pid= xvfb_pid=
}
trap 'stop_run; rm -rf "$work"' EXIT

start_display() {
    rm -f "$work/display"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -noreset 9>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
}

# The game's window id, once it shows.
find_window() {
    local window=
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^Trevalon$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "idle_cpu: the game window never appeared" >&2; exit 1; }
    echo "$window"
}

# utime + stime of the whole process, in clock ticks.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

# measure LABEL FOCUS [GAME OPTIONS...]: FOCUS is "window" or "root".
measure() {
    local label=$1 focus=$2
    shift 2
    start_display
    "$binary" --seed "$SEED" "$@" >"$work/game.out" 2>&1 &
    game_pid=$!
    local window
    window=$(find_window)
    if [ "$focus" = window ]; then
        xdotool windowfocus "$window" mousemove --window "$window" 350 350
    else
        local root
        root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
        xdotool windowfocus "$root" mousemove 1270 1010
    fi
    sleep "$SETTLE_SECONDS"
    local before after
    before=$(cpu_ticks)
    sleep "$seconds"
    after=$(cpu_ticks)
    kill -0 "$game_pid" 2>/dev/null || { echo "idle_cpu: the game ended during the $label run" >&2; exit 1; }
    awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v label="$label" \
        'BEGIN { printf "%s: %.1f %%\n", label, 100 * ticks / hz / s }'
    stop_run
}

measure "no option" window
measure "--fps 60" window --fps 60
measure "unfocused" root
