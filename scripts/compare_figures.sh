#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares two builds of the game side by side, each measured by its own tools, on one Xvfb display
# and with the runs of the two sides interleaved, so that a machine whose load changes during the
# comparison weighs on both sides alike:
#   - exec to the first drawn frame (tools/first_frame, one cold start at a time, ROUNDS rounds), with
#     no world and with --world on a new file in a temporary folder;
#   - the resident memory of tools/long_walk CHUNKS (start, peak and end of its CSV, and VmRSS and VmHWM
#     read from outside, from the moment its window shows) and how long it took, the two sides walking at
#     the same time;
#   - the game thread's CPU time per frame of tools/long_walk --realtime SECONDS (p50, p99, max), WALKS
#     runs per side.
# Every figure comes with the load average (1 minute) read just before it.
#
#   scripts/compare_figures.sh [options] BUILD_A BUILD_B
#     --rounds N     cold starts per side and variant (10)
#     --chunks N     chunks of the memory walk (20000); 0 skips it
#     --seconds N    length of each realtime walk (20)
#     --walks N      realtime walks per side (3)
#     --parts LIST   which measurements, comma-separated: first,memory,realtime (all three)
#     --out DIR      where the raw outputs and the summary go (a new temporary folder)
#
# BUILD_A and BUILD_B are configured build folders with trevalon, tools/first_frame and tools/long_walk
# built; each side runs from its own source folder (the one its CMakeCache.txt names), which is where
# the game and the tools read their pictures. Every start uses seed 1 on both sides.
set -euo pipefail

readonly SEED=1
readonly SCREEN="-screen 0 1280x1024x24 -noreset"

rounds=10 chunks=20000 seconds=20 walks=3 parts=first,memory,realtime out=
usage() {
    echo "usage: scripts/compare_figures.sh [--rounds N] [--chunks N] [--seconds N] [--walks N]" \
        "[--parts first,memory,realtime] [--out DIR] BUILD_A BUILD_B" >&2
    exit 2
}
number() { [[ ${2:-} =~ ^[0-9]+$ ]] || usage; printf -v "$1" '%s' "$2"; }

inside=false
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) number rounds "${2:-}"; shift 2 ;;
    --chunks) number chunks "${2:-}"; shift 2 ;;
    --seconds) number seconds "${2:-}"; shift 2 ;;
    --walks) number walks "${2:-}"; shift 2 ;;
    --parts) [[ ${2:-} =~ ^(first|memory|realtime)(,(first|memory|realtime))*$ ]] || usage; parts=$2; shift 2 ;;
    --out) [ -n "${2:-}" ] || usage; out=$2; shift 2 ;;
    --inside-display) inside=true; shift ;;
    -*) usage ;;
    *) positional+=("$1"); shift ;;
    esac
done
[ "${#positional[@]}" -eq 2 ] || usage
[ "$rounds" -gt 0 ] && [ "$seconds" -gt 0 ] && [ "$walks" -gt 0 ] || usage

build_a=$(realpath "${positional[0]}")
build_b=$(realpath "${positional[1]}")

# The whole comparison runs under one display: the script starts itself again inside it.
if ! $inside; then
    for build in "$build_a" "$build_b"; do
        for program in trevalon tools/first_frame tools/long_walk; do
            [ -x "$build/$program" ] || { echo "compare_figures: $build/$program is not built" >&2; exit 2; }
        done
    done
    [ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-figures.XXXXXX")
    mkdir -p "$out"
    out=$(realpath "$out")
    exec xvfb-run -a -s "$SCREEN" "$0" --inside-display --rounds "$rounds" --chunks "$chunks" \
        --seconds "$seconds" --walks "$walks" --parts "$parts" --out "$out" "$build_a" "$build_b"
fi

source_of() { sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt"; }
load() { cut -d' ' -f1 /proc/loadavg; }
now_s() { date +%s.%N; }

declare -A build=([A]=$build_a [B]=$build_b)
declare -A source=([A]=$(source_of "$build_a") [B]=$(source_of "$build_b"))
worlds=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-figures-worlds.XXXXXX")
trap 'rm -rf "$worlds"' EXIT

summary=$out/summary.txt
: >>"$summary"
say() { echo "$*" | tee -a "$summary"; }

say "display $DISPLAY; $(nproc) cores; started $(date -u +%H:%M:%S) UTC, load $(cat /proc/loadavg)"
for side in A B; do
    say "$side: ${build[$side]} (source ${source[$side]}, commit" \
        "$(git -C "${source[$side]}" rev-parse --short HEAD 2>/dev/null || echo unknown))," \
        "flags: $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "${build[$side]}/CMakeCache.txt")" \
        "$(sed -n 's/^CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=//p' "${build[$side]}/CMakeCache.txt")"
done

# One side per round goes first, the other side the round after.
order() { if [ $(($1 % 2)) -eq 1 ]; then echo A B; else echo B A; fi; }

# Median, minimum and maximum of numbers on standard input (the upper median for an even count, as
# first_frame reports its own).
median_min_max() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "none"; exit }
        printf "median %s (min %s, max %s, %d runs)", v[int(NR / 2) + 1], v[1], v[NR], NR }'
}
mean() { awk '{ s += $1 } END { if (NR) printf "%.2f", s / NR; else print "none" }'; }

# Exec to the first frame, one cold start per side and round; VARIANT "new" gives each start a new
# world file.
first_frames() {
    local variant=$1 round side file arguments line
    for round in $(seq 1 "$rounds"); do
        for side in $(order "$round"); do
            arguments=(--seed "$SEED")
            if [ "$variant" = new ]; then
                file=$worlds/$side-$round.world
                arguments+=(--world "$file")
            fi
            local before
            before=$(load)
            line=$(cd "${source[$side]}" && "${build[$side]}/tools/first_frame" 1 "${build[$side]}/trevalon" \
                "${arguments[@]}" || echo "run failed")
            line=$(grep -m 1 -e '^run ' -e '^run failed' <<<"$line")
            echo "$line" >>"$out/first_frame-$variant-$side.log"
            echo "$line" | sed -n 's/.*first frame at \(-\{0,1\}[0-9]*\) ms.*/\1/p' >>"$out/first_frame-$variant-$side.ms"
            echo "$before" >>"$out/first_frame-$variant-$side.load"
        done
    done
    for side in A B; do
        say "first frame ($variant) $side: $(median_min_max <"$out/first_frame-$variant-$side.ms") ms;" \
            "load $(mean <"$out/first_frame-$variant-$side.load") (mean over its runs)"
    done
}

# The memory walks are long (a minute or more per thousand chunks), so the two sides walk at the same
# time and share whatever else the machine does; each reports its own resident memory, which the other
# does not change. The second starts once the first one's window shows: two windows made at the same
# moment on a display without a window manager can leave one of them waiting for its mapping forever.
# Besides the walk's own CSV (whose first line comes at 500 chunks), the process's resident memory is
# read from outside every half second: VmRSS and the kernel's high-water mark VmHWM, with whether the
# walk's window had shown by then (its first sample after that is the resident memory at the start).
memory_walk() {
    local side=$1 pid status=0 rss hwm shown
    now_s >"$out/long_walk-$side.start"
    (cd "${source[$side]}" && exec "${build[$side]}/tools/long_walk" "$chunks" "$SEED" >"$out/long_walk-$side.csv" \
        2>"$out/long_walk-$side.err") &
    pid=$!
    echo "seconds,vmrss_mb,vmhwm_mb,window_shown" >"$out/long_walk-$side.rss"
    while kill -0 "$pid" 2>/dev/null; do
        rss=$(awk '$1 == "VmRSS:" { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || true)
        hwm=$(awk '$1 == "VmHWM:" { printf "%.1f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || true)
        shown=0
        grep -q '^window ' "$out/long_walk-$side.err" 2>/dev/null && shown=1
        [ -n "$rss" ] && echo "$(awk -v a="$(cat "$out/long_walk-$side.start")" -v b="$(now_s)" \
            'BEGIN { printf "%.1f", b - a }'),$rss,$hwm,$shown" >>"$out/long_walk-$side.rss"
        sleep 0.5
    done
    wait "$pid" || status=$?
    now_s >"$out/long_walk-$side.end"
    return "$status"
}

# From the outside samples: the resident memory once the window showed, the largest sampled, the
# largest high-water mark read (the kernel's mark can lag, and even read lower later) and the last sample.
outside_memory() {
    awk -F, 'NR > 1 { if ($4 == 1 && start == "") start = $2; if ($2 + 0 > peak + 0) peak = $2;
        if ($3 + 0 > hwm + 0) hwm = $3; last = $2 }
        END { printf "outside: VmRSS at window %s, sampled max %s, last %s; VmHWM %s MB", start, peak, last, hwm }' "$1"
}

memory_walks() {
    local side before pids=()
    before=$(load)
    memory_walk A &
    pids+=($!)
    for _ in $(seq 1 600); do
        grep -q '^window ' "$out/long_walk-A.err" 2>/dev/null && break
        sleep 0.1
    done
    memory_walk B &
    pids+=($!)
    for pid in "${pids[@]}"; do
        wait "$pid" || say "a memory walk ended with status $?"
    done
    for side in A B; do
        say "long_walk $chunks $side: $(awk -F, 'NR == 2 { first = $2 } NR > 1 { if ($2 > peak) peak = $2; last = $2;
            rows = $1 } END { printf "resident_mb start %s (at 500 chunks), peak %s, end %s (at %s chunks)",
            first, peak, last, rows }' "$out/long_walk-$side.csv");" \
            "took $(awk -v a="$(cat "$out/long_walk-$side.start")" -v b="$(cat "$out/long_walk-$side.end")" 'BEGIN { printf "%.0f", b - a }') s" \
            "(both sides at once); load $before before, $(load) after"
        say "long_walk $chunks $side $(outside_memory "$out/long_walk-$side.rss")"
    done
}

realtime_walks() {
    local walk side before line
    for walk in $(seq 1 "$walks"); do
        for side in $(order "$walk"); do
            before=$(load)
            (cd "${source[$side]}" &&
                "${build[$side]}/tools/long_walk" --realtime "$seconds" "$SEED" >"$out/realtime-$side-$walk.log" \
                    2>"$out/realtime-$side-$walk.err")
            line=$(grep -m 1 '^frames .*game CPU per frame' "$out/realtime-$side-$walk.log" || echo "no result")
            say "realtime walk $walk $side: $line; load $before"
            echo "$line" | sed -n 's/.*p50 \([0-9.e+-]*\) ms, p99 \([0-9.e+-]*\) ms, max \([0-9.e+-]*\) ms.*/\1 \2 \3/p' \
                >>"$out/realtime-$side.table"
        done
    done
    for side in A B; do
        say "realtime $side over $walks walks: p50 $(cut -d' ' -f1 "$out/realtime-$side.table" | median_min_max)," \
            "p99 $(cut -d' ' -f2 "$out/realtime-$side.table" | median_min_max)," \
            "max $(cut -d' ' -f3 "$out/realtime-$side.table" | median_min_max) ms"
    done
}

wanted() { [[ ,$parts, == *,$1,* ]]; }
if wanted first; then
    first_frames none
    first_frames new
fi
if wanted memory && [ "$chunks" -gt 0 ]; then
    memory_walks
fi
if wanted realtime; then
    realtime_walks
fi
say "finished $(date -u +%H:%M:%S) UTC, load $(cat /proc/loadavg); raw outputs in $out"
