#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills the real game with SIGKILL at seeded random moments and checks that every world it leaves
# opens again: in the very first milliseconds after its exec, while it makes a new world (its creation
# journal may be on the disk then) or opens a kept one, and later while it plays.
#
#   scripts/kill_check.sh [ROUNDS] [SEED] [PLAY_MS]
#
# Each of the ROUNDS (50) rounds, drawn from SEED (1):
#   - three early kills: the world is deleted first three times out of four (a new world), the game
#     started and killed 0 to 12 ms after its exec, or 0 to 50 ms for the third, since a busy machine
#     makes its world later (tools/kill_after measures the moment), then
#     started again on what it left, which must open: its window shows, where a world it refused
#     would end it with one line;
#   - the last of those restarts plays for 0 to PLAY_MS ms (12000), walking one way holding the left
#     button on the square ahead, breaking what stands, and is killed; the world must then pass
#     tools/world_check (its stamps, PRAGMA quick_check, its seed), and the age of the state it
#     holds is taken: the time since its last save reached the disk, or since the game started.
# Plays the game built in build/release (scripts/play.sh builds it; then cmake --build build/release
# --target world_check kill_after), or in TREVALON_KILL_BUILD. Prints one line: rounds, kills, kills
# within 10 ms of the exec, kills that left a rollback journal, failed opens, the largest and the mean
# age; fails when an open failed.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-50}
seed=${2:-1}
play_ms=${3:-12000}
[[ $rounds =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ && $play_ms =~ ^[0-9]+$ ]] ||
    { echo "usage: scripts/kill_check.sh [ROUNDS] [SEED] [PLAY_MS]" >&2; exit 2; }
readonly EARLY_KILLS=3 EARLY_US=12000 LAST_EARLY_US=50000 FIRST_MS_US=10000
build=${TREVALON_KILL_BUILD:-build/release}
[[ $build == /* ]] || build=$PWD/$build
game=$build/trevalon
check=$build/tools/world_check
killer=$build/tools/kill_after
for program in "$game" "$check" "$killer"; do
    [ -x "$program" ] || { echo "kill_check: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-kill.XXXXXX")
world=$work/killed.world
xvfb_pid= game_pid=
cleanup() {
    for pid in $game_pid $xvfb_pid; do kill -9 "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset 9>"$work/display" 2>/dev/null &
xvfb_pid=$!
disown "$xvfb_pid" # ended by its id at the end, without a job notice
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")

RANDOM=$seed
now() { date +%s.%N; }
last_write() { # the newest change of the world or its journal
    local newest=0 file stamp
    for file in "$world" "$world-wal"; do
        [ -e "$file" ] || continue
        stamp=$(date -r "$file" +%s.%N)
        newest=$(awk -v a="$newest" -v b="$stamp" 'BEGIN { print (b > a ? b : a) }')
    done
    echo "$newest"
}

kills=0 first_ms=0 journals=0 failed=0 ages=()
# Starts the game on the world left behind and waits until its window shows: true once it does (window
# is its id); false, with the game's line, when it ended first (it refused the world) or showed
# nothing for 30 s.
restart() {
    local round=$1
    window=
    started=$(now)
    "$game" --world "$world" --seed 4242 >/dev/null 2>"$work/errors" &
    game_pid=$!
    for _ in $(seq 1500); do
        window=$(xdotool search --pid "$game_pid" --name '^Trevalon$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.02
    done
    if [ -z "$window" ]; then
        echo "kill_check: round $round: the world left by a kill did not open: $(grep -m1 '^trevalon: ' "$work/errors" || head -c 300 "$work/errors")" >&2
        failed=$((failed + 1))
        kill -9 "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        game_pid=
        return 1
    fi
}

# Kills the game 0 to most microseconds after its exec, on a new world three times out of four.
early_kill() {
    local round=$1 most=$2 delay report
    if ((RANDOM % 4 != 0)); then
        rm -f "$world" "$world-journal" "$world-wal" "$world-shm"
    fi
    delay=$(((RANDOM * 32768 + RANDOM) % most))
    report=$("$killer" "$delay" "$game" --world "$world" --seed 4242 2>"$work/errors")
    case $report in
        killed_us=*)
            kills=$((kills + 1))
            if ((${report#killed_us=} < FIRST_MS_US)); then
                first_ms=$((first_ms + 1))
            fi
            if [ -e "$world-journal" ]; then
                journals=$((journals + 1))
            fi
            ;;
        exited=0) ;;
        *)
            echo "kill_check: round $round: the game ended before its kill ($report): $(head -c 300 "$work/errors")" >&2
            failed=$((failed + 1))
            ;;
    esac
}

for ((round = 1; round <= rounds; round++)); do
    window=
    for ((early = 1; early <= EARLY_KILLS; early++)); do
        early_kill "$round" $((early < EARLY_KILLS ? EARLY_US : LAST_EARLY_US))
        if restart "$round"; then
            if ((early < EARLY_KILLS)); then
                kill -9 "$game_pid"
                wait "$game_pid" 2>/dev/null || true
                game_pid=
                kills=$((kills + 1))
            fi
        fi
    done
    [ -n "$window" ] || continue
    xdotool windowfocus "$window" 2>/dev/null || true
    keys=(z q s d)
    key=${keys[$((RANDOM % 4))]}
    ms=$((play_ms > 0 ? RANDOM % (play_ms + 1) : 0))
    xdotool mousemove --window "$window" $((512 + RANDOM % 40 - 20)) $((384 + RANDOM % 40 - 20)) keydown "$key" mousedown 1 2>/dev/null || true
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    killed=$(now)
    kill -9 "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    kills=$((kills + 1))
    xdotool keyup "$key" mouseup 1 2>/dev/null || true
    saved=$(last_write)
    ages+=("$(awk -v k="$killed" -v s="$saved" -v b="$started" 'BEGIN { from = s > b ? s : b; printf "%.2f", k - from }')")
    if ! verdict=$("$check" "$world"); then
        echo "kill_check: round $round: $verdict" >&2
        failed=$((failed + 1))
    fi
done
printf '%s\n' "${ages[@]}" | awk -v rounds="$rounds" -v kills="$kills" -v first="$first_ms" \
    -v journals="$journals" -v failed="$failed" '
    NF { sum += $1; n++; if ($1 > max) max = $1 }
    END { printf "rounds=%d kills=%d kills_first_10ms=%d journals_left=%d failed_opens=%d max_age_s=%.2f mean_age_s=%.2f\n",
          rounds, kills, first, journals, failed, max, n ? sum / n : 0 }'
[ "$failed" -eq 0 ]
