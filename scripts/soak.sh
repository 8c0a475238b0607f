#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the real game at random for a while and fails when it misbehaves.
#
#   scripts/soak.sh SECONDS [SEED]
#
# Starts the game on its own Xvfb display and drives it with real keyboard and mouse input (xdotool),
# from a random sequence seeded by SEED (default: the clock), so that a failing run can be replayed
# with the same SEED. It first tours every control of the README, tapped and held, then acts at
# random: walks that break through what stands ahead (so new chunks keep coming), taps and holds of
# every key and button, the pointer over the toolbar, the inventory cells, the crafting panels, the map
# and outside the window, the wheel, Left Shift + wheel to both zoom limits, R pressed once (it only
# asks), held (still once) and twice (a rebuild), and window resizes down to 1x1 and beyond the
# screen. The last part of the run is a still phase without input.
#
# It fails (exit 1) on: a crash or a non-zero exit status; a sanitizer report; a hang (every few
# seconds it presses E and waits for the window's picture to change: no new frame while the game
# spends 5 s of its own CPU time, or none for 30 s at all; at the end, the game still there 60 s
# after the close request); resident memory (VmRSS, sampled every second) that
# grows during the still phase by more than STILL_GROWTH_KB once the game has settled.
#
# Prints one summary line: actions, rebuilds, resizes, chunks, rss_start_mb, rss_max_mb, rss_end_mb,
# exit. The game prints no chunk count, so "chunks" is an estimate: the chunk records the game creates
# around the view (12x12 at start and after each rebuild, 8x8 around a 700x700 view as it moves) along the
# player's path as dead-reckoned from the walking keys at 5 squares per second. Walls, water and trees
# that stop the player make it an upper bound.
#
# The game is built in Release under build/soak; TREVALON_SOAK_BUILD=DIR plays the game already built
# in another build directory instead, as it stands there (the test command builds its sanitizer
# build, then builds its suite there while the soak plays). Replay a failure with the same SECONDS,
# SEED and build; the game's output is kept in the folder the failure names (and after a passing run
# too with TREVALON_SOAK_KEEP=1).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 20 ]; then
    echo "usage: scripts/soak.sh SECONDS [SEED]   (SECONDS >= 20)" >&2
    exit 2
fi
duration=$1
seed=${2:-$(date +%s)}
[[ $seed =~ ^[0-9]+$ ]] || { echo "soak: SEED must be a number" >&2; exit 2; }

readonly SCREEN_W=1280 SCREEN_H=1024
# A hang is judged by the game's own CPU time, not by the clock: on a machine busy with other work
# (the test command builds beside the soak) the game may wait for a core for a while, but it cannot
# spend 5 s computing without drawing a frame unless it is stuck. A game that waits for ever, or has
# been stopped, spends nothing, so the clock still ends the wait after HANG_WALL_SECONDS.
readonly HANG_CPU_SECONDS=5
readonly HANG_WALL_SECONDS=30
readonly PROBE_EVERY=3        # seconds between two frame probes
readonly CLOSE_SECONDS=60     # a sanitizer build needs a while for its leak check at exit
readonly SETTLE_SECONDS=5     # after the last input: chunks finish loading, the allocator settles
# The still game allocates nothing that it keeps: its frames reuse the same containers and pictures.
# What remains is the allocator and the graphics driver moving pages in and out, a few hundred KB at
# most in measured runs; 4 MB is far below what a leak per frame or per tick adds in the still
# phase at the frame rates the game reaches even under the sanitizers (hundreds of frames a second).
readonly STILL_GROWTH_KB=4096

build=${TREVALON_SOAK_BUILD:-}
if [ -z "$build" ]; then
    scripts/setup.sh test
    build=build/soak
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTREVALON_BENCH=OFF >/dev/null
    cmake --build "$build" --target trevalon close_window -j2 >/dev/null
fi
[[ $build == /* ]] || build=$PWD/$build # relative to the repository's root, or absolute
game_binary=$build/trevalon
close_window=$build/tests/close_window
for program in "$game_binary" "$close_window"; do
    [ -x "$program" ] || { echo "soak: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-soak.XXXXXX")
game_pid= xvfb_pid= sampler_pid= failed=0

# Only the processes started here are ended, each by its id.
cleanup() {
    xdotool keyup Shift_L z q s d e f g r mouseup 1 mouseup 3 >/dev/null 2>&1 || true
    for pid in $sampler_pid $game_pid $xvfb_pid; do
        kill -9 "$pid" 2>/dev/null || true
    done
    if [ "$failed" -eq 0 ] && [ -z "${TREVALON_SOAK_KEEP:-}" ]; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT

fail() {
    echo "soak: FAILED: $*" >&2
    failed=1
}

# --- the display ---------------------------------------------------------------------------------
Xvfb -displayfd 9 -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp -noreset 9>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
disown "$xvfb_pid" # ended by its id at the end, without a job notice
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { failed=1; echo "soak: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

# --- the game ------------------------------------------------------------------------------------
# The same sanitizer settings as the test command, with a small quarantine so that memory freed by
# the sanitizer is reused soon and resident memory can settle.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0:quarantine_size_mb=16
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

game_args=()
if env -u DISPLAY "$game_binary" --help 2>&1 | grep -q -- --seed; then
    game_args=(--seed "$seed") # the same terrain too, when the game can take its seed
fi
"$game_binary" "${game_args[@]}" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Trevalon$' 2>/dev/null | head -n1) || true
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    fail "the game window never appeared (output in $work)"
    exit 1
fi

( while kill -0 "$game_pid" 2>/dev/null; do
      rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null) || true
      [ -n "$rss" ] && echo "$(date +%s) $rss"
      sleep 1
  done ) >"$work/rss.log" &
sampler_pid=$!
disown "$sampler_pid"

# --- random numbers and bookkeeping --------------------------------------------------------------
RANDOM=$seed
r=0
rand() { r=$((RANDOM % $1)); }                   # 0 .. $1-1, into r
rand_between() { r=$(($1 + RANDOM % ($2 - $1 + 1))); }

actions=0 rebuilds=0 resizes=0 chunks=0
win_w=700 win_h=700 zoom_steps=0 # zoom steps since the last resize; > 0 is zoomed out
pos_x=0 pos_y=0                  # the player's estimated position in thousandths of a square
declare -A seen_chunks=()

xdo() { xdotool "$@" >/dev/null 2>&1 || true; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
now() { date +%s; }

floor_div() { local a=$1 b=$2; echo $(((a - ((a % b + b) % b)) / b)); }

# Chunk records the game creates around the estimated view centre: span chunks on each side.
note_chunks() {
    local span=$1 cx cy x y
    cx=$(floor_div "$pos_x" 16000)
    cy=$(floor_div "$pos_y" 16000)
    for ((y = cy - span; y < cy + span; y++)); do
        for ((x = cx - span; x < cx + span; x++)); do
            if [ -z "${seen_chunks[$x,$y]:-}" ]; then
                seen_chunks[$x,$y]=1
                chunks=$((chunks + 1))
            fi
        done
    done
}

rebuilt() {
    rebuilds=$((rebuilds + 1))
    seen_chunks=()
    note_chunks 6
}

# R rebuilds only when pressed again within 2 s of a first press, which alone just shows a hint. A
# lone R (tapped or held: repeats are no second press) leaves the game waiting for that second press;
# the next R waits until that wait is surely over, so that the rebuilds counted are the ones that
# happened. A second of margin covers the time the game takes to see a press on a busy machine.
readonly R_WAIT_MS=3000
r_asked_ms=0
ms_now() { echo $(($(date +%s%N) / 1000000)); }
r_quiet() {
    local left=$((r_asked_ms + R_WAIT_MS - $(ms_now)))
    [ "$left" -gt 0 ] && sleep "$((left / 1000)).$(printf %03d $((left % 1000)))"
    return 0
}
r_once() { r_quiet; xdo key r; r_asked_ms=$(ms_now); }
r_held() { r_quiet; xdo keydown r sleep "$1" keyup r; r_asked_ms=$(ms_now); }
r_twice() { r_quiet; xdo key r r; rebuilt; }

# A point of the window in overlay units (the 700x700 layout the overlay is drawn in) to window pixels.
overlay_point() { px=$(($1 * win_w / 700)) py=$(($2 * win_h / 700)); }

# Pointer somewhere: the toolbar, the inventory cells, the crafting column, the map or off the window.
random_point() {
    rand 5
    case $r in
        0) rand_between 74 626; local x=$r; rand_between 631 699; overlay_point "$x" "$r" ;;
        1) rand_between 10 193; local x=$r; rand_between 48 650; overlay_point "$x" "$r" ;;
        2) rand_between 430 699; local x=$r; rand_between 40 630; overlay_point "$x" "$r" ;;
        3) rand "$win_w"; px=$r; rand "$win_h"; py=$r ;;
        4) rand_between -200 $((win_w + 200)); px=$r; rand_between -200 $((win_h + 200)); py=$r ;;
    esac
}

point_at() { xdo mousemove --window "$window" "$1" "$2"; }

resize_to() {
    win_w=$1 win_h=$2 zoom_steps=0
    resizes=$((resizes + 1))
    xdo windowsize "$window" "$win_w" "$win_h"
    xdo windowfocus "$window"
}

random_resize() {
    rand 6
    case $r in
        0) resize_to 1 1 ;;
        1) rand_between 1 40; local w=$r; rand_between 1 40; resize_to "$w" "$r" ;;
        2) rand_between $((SCREEN_W + 1)) 2600; local w=$r; rand_between $((SCREEN_H + 1)) 2000; resize_to "$w" "$r" ;;
        *) rand_between 200 1200; local w=$r; rand_between 200 1000; resize_to "$w" "$r" ;;
    esac
}

# Left Shift + wheel: positive steps zoom out (button 4), negative zoom in (button 5).
zoom_by() {
    local steps=$1 button=4
    [ "$steps" -lt 0 ] && button=5
    point_at $((win_w / 2)) $((win_h / 2))
    xdo keydown Shift_L click --repeat "${steps#-}" --delay 8 "$button" keyup Shift_L
    zoom_steps=$((zoom_steps + steps))
}

# --- liveness ------------------------------------------------------------------------------------
# A fingerprint of the window's picture; "none" when it could not be taken (it never counts as a change).
picture() {
    if import -silent -window "$window" rgb:"$work/shot" 2>/dev/null; then
        md5sum <"$work/shot"
    else
        echo none
    fi
}

# The game's CPU time so far (all its threads), in clock ticks; 0 once it is gone.
readonly TICKS_PER_SECOND=$(getconf CLK_TCK)
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$game_pid/stat" 2>/dev/null) || { echo 0; return; }
    read -r -a fields <<<"${stat##*) }" # from the state on: utime and stime are the 12th and 13th
    echo $((fields[11] + fields[12]))
}

last_probe=$(now)
# Brings the window to a size whose picture tells frames apart, presses E (the inventory window
# slides in or out) and waits for the picture to change: only a new frame changes it.
probe() {
    last_probe=$(now)
    if [ "$win_w" -lt 200 ] || [ "$win_h" -lt 200 ] || [ "$win_w" -gt "$SCREEN_W" ] || [ "$win_h" -gt "$SCREEN_H" ]; then
        rand_between 300 1000; local w=$r; rand_between 300 900
        resize_to "$w" "$r"
    fi
    xdo windowmove "$window" 0 0
    sleep 0.2
    local before
    before=$(picture)
    xdo key e
    local started=$(($(date +%s%N) / 1000000)) cpu_start
    cpu_start=$(cpu_ticks)
    local waited_ms=0 cpu_used=0
    while [ "$cpu_used" -lt $((HANG_CPU_SECONDS * TICKS_PER_SECOND)) ] &&
        [ "$waited_ms" -lt $((HANG_WALL_SECONDS * 1000)) ]; do
        local after
        after=$(picture)
        [ "$after" != none ] && [ "$after" != "$before" ] && return 0
        sleep 0.1
        alive || return 1 # said at the end, with the exit status
        cpu_used=$(($(cpu_ticks) - cpu_start))
        waited_ms=$(($(date +%s%N) / 1000000 - started))
    done
    alive && fail "hang: no new frame after action $actions in $((waited_ms / 1000)) s," \
        "$((cpu_used / TICKS_PER_SECOND)) s of them on the game's CPU time"
    return 1
}

# --- actions -------------------------------------------------------------------------------------
readonly KEYS=(z q s d e f g r 1 2 3 4 5 6 7 8 9)
readonly DIR_X=(0 1 1 1 0 -1 -1 -1) DIR_Y=(-1 -1 0 1 1 1 0 -1)

keys_for() {
    local dx=$1 dy=$2
    walk_keys=()
    [ "$dy" -lt 0 ] && walk_keys+=(z)
    [ "$dy" -gt 0 ] && walk_keys+=(s)
    [ "$dx" -lt 0 ] && walk_keys+=(q)
    [ "$dx" -gt 0 ] && walk_keys+=(d)
    return 0
}

# Walks in one of eight directions for 1 to 6 s, holding the left button on the square ahead so that
# walls in the way are broken. The view is put back to one window pixel per world pixel first, so
# that the square ahead is where the pointer aims.
walk() {
    rand 8
    local dx=${DIR_X[$r]} dy=${DIR_Y[$r]} tenths
    rand_between 10 60
    tenths=$r
    [ "$zoom_steps" -ne 0 ] && resize_to "$win_w" "$win_h"
    keys_for "$dx" "$dy"
    point_at $((win_w / 2 + 8 + dx * 20)) $((win_h / 2 + 8 + dy * 20))
    xdo mousedown 1
    local key
    for key in "${walk_keys[@]}"; do xdo keydown "$key"; done
    local t
    for ((t = 0; t < tenths; t += 5)); do # half-second legs: chunks along the way are noted
        sleep 0.5
        pos_x=$((pos_x + dx * 2500)) pos_y=$((pos_y + dy * 2500))
        note_chunks 4
    done
    for key in "${walk_keys[@]}"; do xdo keyup "$key"; done
    xdo mouseup 1
}

tap_key() {
    rand ${#KEYS[@]}
    local key=${KEYS[$r]}
    if [ "$key" = r ]; then r_once; else xdo key "$key"; fi
    return 0
}

hold_key() {
    rand ${#KEYS[@]}
    local key=${KEYS[$r]}
    rand_between 2 20
    if [ "$key" = r ]; then
        r_held "$((r / 10)).$((r % 10))"
    else
        xdo keydown "$key"
        sleep "$((r / 10)).$((r % 10))"
        xdo keyup "$key"
    fi
    return 0
}

click() {
    random_point
    point_at "$px" "$py"
    rand 2
    xdo click $((r == 0 ? 1 : 3))
}

hold_button() {
    random_point
    point_at "$px" "$py"
    rand 2
    local button=$((r == 0 ? 1 : 3)) moves
    rand_between 1 6
    moves=$r
    xdo mousedown "$button"
    for ((; moves > 0; moves--)); do
        sleep 0.2
        random_point
        point_at "$px" "$py"
    done
    xdo mouseup "$button"
}

wheel() {
    random_point
    point_at "$px" "$py"
    rand 2
    local button=$((r == 0 ? 4 : 5))
    rand_between 1 12
    xdo click --repeat "$r" --delay 20 "$button"
}

zoom() {
    rand 5
    case $r in
        0) zoom_by 110 ;;  # beyond the zoom-out limit (1,600 pixels across, or the window's own size)
        1) zoom_by -60 ;;  # beyond the zoom-in limit (a view less than 64 pixels wide)
        *) rand_between -15 15; [ "$r" -ne 0 ] && zoom_by "$r" ;;
    esac
    return 0
}

move_pointer() {
    random_point
    point_at "$px" "$py"
}

random_action() {
    rand 100
    if [ "$r" -lt 22 ]; then walk
    elif [ "$r" -lt 36 ]; then tap_key
    elif [ "$r" -lt 46 ]; then hold_key
    elif [ "$r" -lt 58 ]; then move_pointer
    elif [ "$r" -lt 70 ]; then click
    elif [ "$r" -lt 80 ]; then hold_button
    elif [ "$r" -lt 86 ]; then wheel
    elif [ "$r" -lt 92 ]; then zoom
    elif [ "$r" -lt 98 ]; then random_resize
    else r_twice
    fi
}

# Every control once, tapped and held, whatever the seed and the length of the run.
tour() {
    local key
    for key in "${KEYS[@]}"; do
        if [ "$key" = r ]; then r_once; else xdo key "$key"; fi
        actions=$((actions + 1))
    done
    for key in "${KEYS[@]}"; do
        if [ "$key" = r ]; then r_held 0.3; else xdo keydown "$key" sleep 0.3 keyup "$key"; fi
        actions=$((actions + 1))
    done
    r_twice
    actions=$((actions + 1))
    xdo key e # the inventory window open: its cells and crafting panels, clicked and held
    local region
    for region in 1 2; do
        rand_between 10 193; [ "$region" -eq 2 ] && rand_between 430 699
        local x=$r
        rand_between 48 630
        overlay_point "$x" "$r"
        point_at "$px" "$py"
        xdo click 1 click 3 mousedown 1 sleep 0.3 mouseup 1 mousedown 3 sleep 0.3 mouseup 3
        actions=$((actions + 4))
    done
    xdo key e
    overlay_point 350 660 # the toolbar
    point_at "$px" "$py"
    xdo click 1 click 3 click 4 click 5
    actions=$((actions + 4))
    zoom_by 110
    zoom_by -160
    actions=$((actions + 2))
    resize_to 1 1
    resize_to 2400 1800
    resize_to 700 700
    actions=$((actions + 3))
    walk
    actions=$((actions + 1))
}

# --- the run -------------------------------------------------------------------------------------
still=$((duration / 5))
[ "$still" -lt 15 ] && still=15
[ "$still" -gt 60 ] && still=60
start=$(now)
active_end=$((start + duration - still))

xdo windowfocus "$window"
note_chunks 6
tour
probe || true
while [ "$failed" -eq 0 ] && alive && [ "$(now)" -lt "$active_end" ]; do
    random_action
    actions=$((actions + 1))
    if [ $(($(now) - last_probe)) -ge "$PROBE_EVERY" ]; then
        probe || break
    fi
done
alive || fail "the game ended during action $actions"

# Still phase: a plain window, no input; the game goes on drawing and ticking.
still_start=0
if [ "$failed" -eq 0 ]; then
    resize_to 700 700
    xdo windowmove "$window" 0 0
    point_at 350 350
    still_start=$(($(now) + SETTLE_SECONDS))
    sleep "$still"
    probe || true
    alive || fail "the game ended while standing still"
fi

# --- the end -------------------------------------------------------------------------------------
status=-1
if alive && [ "$failed" -ne 0 ]; then
    kill -9 "$game_pid" 2>/dev/null || true # already failed: no close request to wait for
elif alive; then
    "$close_window" Trevalon >/dev/null 2>&1 || true
    for _ in $(seq $((CLOSE_SECONDS * 10))); do
        alive || break
        sleep 0.1
    done
    if alive; then
        fail "hang: the game did not leave within ${CLOSE_SECONDS} s of the close request"
        kill -9 "$game_pid" 2>/dev/null || true
    fi
fi
set +e
wait "$game_pid" 2>/dev/null
status=$?
set -e
game_pid=

if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    if [ "$status" -gt 128 ]; then
        fail "the game was killed by signal $((status - 128)) (exit $status)"
    else
        fail "the game exited with status $status"
    fi
fi
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer" "$work/game.err"; then
    fail "a sanitizer report (in $work/game.err)"
    grep -m5 -E "ERROR: |runtime error:|SUMMARY: " "$work/game.err" >&2 || true
fi

# Resident memory: whole run, and growth over the settled still phase (median of the first and of the
# last three samples, so that one sample caught mid-allocation does not decide).
read -r rss_start rss_max rss_end growth < <(awk -v from="$still_start" -v to="$active_end" '
    function median3(a, b, c) { return a + b + c - (a < b ? (a < c ? a : c) : (b < c ? b : c)) - (a > b ? (a > c ? a : c) : (b > c ? b : c)) }
    NR == 1 { first = $2 }
    { if ($2 > max) max = $2; last = $2 }
    from > 0 && $1 >= from { s[n++] = $2 }
    END {
        growth = 0
        if (n >= 6) growth = median3(s[n-1], s[n-2], s[n-3]) - median3(s[0], s[1], s[2])
        printf "%.1f %.1f %.1f %d\n", first / 1024, max / 1024, last / 1024, growth
    }' "$work/rss.log")
if [ "$still_start" -gt 0 ] && [ "$growth" -gt "$STILL_GROWTH_KB" ]; then
    fail "resident memory grew by ${growth} KB while the player stood still (samples in $work/rss.log)"
fi

echo "actions=$actions rebuilds=$rebuilds resizes=$resizes chunks=$chunks rss_start_mb=$rss_start" \
    "rss_max_mb=$rss_max rss_end_mb=$rss_end exit=$status"
if [ "$failed" -ne 0 ]; then
    echo "soak: replay with: ${TREVALON_SOAK_BUILD:+TREVALON_SOAK_BUILD=$TREVALON_SOAK_BUILD }scripts/soak.sh $duration $seed" >&2
    echo "soak: the game's output, its errors and the memory samples are in $work" >&2
    exit 1
fi
