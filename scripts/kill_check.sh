#!/usr/bin/env bash
# Kills the real game with SIGKILL at seeded random moments while it plays a kept world, and checks
# after each kill that the world opens as the game would open it (tools/world_check: its stamps, PRAGMA
# quick_check, its seed) and how old the state it holds was when the game died: the time since its
# last save reached the disk, or since the game started when it had not saved yet.
#
#   scripts/kill_check.sh [ROUNDS] [SEED]
#
# ROUNDS kills (50), the moments and the play drawn from SEED (1). Plays the game built in build/release
# (scripts/play.sh builds it; then cmake --build build/release --target world_check), or in
# TREVALON_KILL_BUILD. Prints one line: rounds, failed opens, the largest and the mean age.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-50}
seed=${2:-1}
[[ $rounds =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]] || { echo "usage: scripts/kill_check.sh [ROUNDS] [SEED]" >&2; exit 2; }
build=${TREVALON_KILL_BUILD:-build/release}
[[ $build == /* ]] || build=$PWD/$build
game=$build/trevalon
check=$build/tools/world_check
for program in "$game" "$check"; do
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

failed=0 ages=()
for ((round = 1; round <= rounds; round++)); do
    started=$(now)
    "$game" --world "$world" --seed 4242 >/dev/null 2>"$work/errors" &
    game_pid=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --pid "$game_pid" --name '^Trevalon$' 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "kill_check: round $round: the game did not start: $(head -c 300 "$work/errors")" >&2
        failed=$((failed + 1))
        wait "$game_pid" 2>/dev/null || true
        game_pid=
        continue
    fi
    xdotool windowfocus "$window" 2>/dev/null || true
    # Play for 1 to 12 s: walk one way holding the left button on the square ahead, breaking what stands.
    keys=(z q s d)
    key=${keys[$((RANDOM % 4))]}
    play_ms=$((1000 + RANDOM % 11000))
    xdotool mousemove --window "$window" $((512 + RANDOM % 40 - 20)) $((384 + RANDOM % 40 - 20)) keydown "$key" mousedown 1 2>/dev/null || true
    sleep "$((play_ms / 1000)).$(printf '%03d' $((play_ms % 1000)))"
    killed=$(now)
    kill -9 "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    xdotool keyup "$key" mouseup 1 2>/dev/null || true
    saved=$(last_write)
    age=$(awk -v k="$killed" -v s="$saved" -v b="$started" 'BEGIN { from = s > b ? s : b; printf "%.2f", k - from }')
    if ! verdict=$("$check" "$world"); then
        echo "kill_check: round $round: $verdict" >&2
        failed=$((failed + 1))
    fi
    ages+=("$age")
done
printf '%s\n' "${ages[@]}" | awk -v rounds="$rounds" -v failed="$failed" '
    { sum += $1; if ($1 > max) max = $1 }
    END { printf "rounds=%d failed_opens=%d max_age_s=%.2f mean_age_s=%.2f\n", rounds, failed, max, NR ? sum / NR : 0 }'
[ "$failed" -eq 0 ]
