#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game against its floor (tools/floor_frame: the same window drawing only what a frame of
# the game needs at least) in the same runs, the two sides interleaved so that a machine whose load
# changes weighs on both alike, and prints each figure with its ratio:
#   - exec to the first drawn frame and the resident memory (VmRSS) at that moment, both read by
#     tools/first_frame, ROUNDS cold starts each of: the game with no world, the game with --world on a
#     new file, the floor, and a bare window that only clears and displays (floor_frame --bare)
#     (medians);
#   - the wall time and the whole process's CPU time per frame, standing still and walking uncapped, at
#     each size of SIZES: tools/long_walk --realtime [--stand] --window WxH for SECONDS, and the floor
#     drawing FRAMES frames at that size with as many chunk pictures and trees as the game's view showed
#     standing (the floor of a walking frame is the same picture: painting the chunk pictures that
#     come into view is the game's own work)
#     (REPEATS runs per side and size, back to back, medians of their p50 and p99). The machine's load
#     can change between two runs: besides the ratio of the medians, each figure has the median of the
#     ratios of the runs paired back to back.
# The first frames are taken on a 1280x1024 display (first_frame reads the window's pixels, which a
# larger screen refused here), the frames on a 3840x2160 one, so that no window reaches past its screen.
#
#   scripts/floor_figures.sh [options] [BUILD]
#     --rounds N     cold starts per program (10)
#     --seconds N    length of each standing walk of the game (4)
#     --frames N     frames of each floor run (150)
#     --repeats N    frame runs per side and size (5)
#     --sizes LIST   window sizes, comma-separated (700x700,1920x1080,3840x2160)
#     --parts LIST   first,frames (both)
#     --out DIR      where the raw outputs and the summary go (a new temporary folder)
#
# BUILD is a configured build folder (build) with trevalon and the tools built; everything runs from
# its source folder, where the game and the tools read their pictures. Every start uses seed 1.
set -euo pipefail

readonly SEED=1
readonly FIRST_SCREEN="-screen 0 1280x1024x24 -noreset"
readonly FRAMES_SCREEN="-screen 0 3840x2160x24 -noreset"

rounds=10 seconds=4 frames=150 repeats=5 sizes=700x700,1920x1080,3840x2160 parts=first,frames out=
usage() {
    echo "usage: scripts/floor_figures.sh [--rounds N] [--seconds N] [--frames N] [--repeats N]" \
        "[--sizes WxH,...] [--parts first,frames] [--out DIR] [BUILD]" >&2
    exit 2
}
number() { [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || usage; printf -v "$1" '%s' "$2"; }

inside=
positional=()
while [ $# -gt 0 ]; do
    case $1 in
    --rounds) number rounds "${2:-}"; shift 2 ;;
    --seconds) number seconds "${2:-}"; shift 2 ;;
    --frames) number frames "${2:-}"; shift 2 ;;
    --repeats) number repeats "${2:-}"; shift 2 ;;
    --sizes) [[ ${2:-} =~ ^[0-9]+x[0-9]+(,[0-9]+x[0-9]+)*$ ]] || usage; sizes=$2; shift 2 ;;
    --parts) [[ ${2:-} =~ ^(first|frames)(,(first|frames))*$ ]] || usage; parts=$2; shift 2 ;;
    --out) [ -n "${2:-}" ] || usage; out=$2; shift 2 ;;
    --inside-display) [[ ${2:-} =~ ^(first|frames)$ ]] || usage; inside=$2; shift 2 ;;
    -*) usage ;;
    *) positional+=("$1"); shift ;;
    esac
done
[ "${#positional[@]}" -le 1 ] || usage
build=$(realpath "${positional[0]:-build}")
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
[ -n "$source" ] || { echo "floor_figures: $build is not a configured build folder" >&2; exit 2; }

load() { cut -d' ' -f1 /proc/loadavg; }
# Median of numbers on standard input (the upper one for an even count, as first_frame reports its own).
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "none"; else print v[int(NR / 2) + 1] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2f", a / b; else print "-" }'; }
shown() { awk -v a="$1" 'BEGIN { if (a ~ /^-?[0-9.e+]+$/) printf "%.1f", a; else print a }'; }

# Exec to the first frame and VmRSS then, one cold start of each program per round, the order turned
# round by round.
first_frames() {
    local worlds round turn variant line arguments
    worlds=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-floor-worlds.XXXXXX")
    local variants=(none new floor bare)
    for round in $(seq 1 "$rounds"); do
        for turn in 0 1 2 3; do
            variant=${variants[$(((round + turn) % 4))]}
            case $variant in
            none) arguments=("$build/trevalon" --seed "$SEED") ;;
            new) arguments=("$build/trevalon" --seed "$SEED" --world "$worlds/$round.world") ;;
            floor) arguments=("$build/tools/floor_frame") ;;
            bare) arguments=("$build/tools/floor_frame" --bare) ;;
            esac
            load >>"$out/first-$variant.load"
            line=$(cd "$source" && "$build/tools/first_frame" 1 "${arguments[@]}" 2>/dev/null | grep -m 1 '^run ' ||
                echo "run failed")
            echo "$line" >>"$out/first-$variant.log"
            sed -n 's/.*first frame at \(-\{0,1\}[0-9]*\) ms.*/\1/p' <<<"$line" >>"$out/first-$variant.ms"
            sed -n 's/.*resident \(-\{0,1\}[0-9.]*\) MB.*/\1/p' <<<"$line" >>"$out/first-$variant.mb"
        done
    done
    rm -rf "$worlds"
    for variant in "${variants[@]}"; do
        echo "$variant $(median <"$out/first-$variant.ms") $(median <"$out/first-$variant.mb")" >>"$out/first.table"
    done
}

# p50 and p99 of "LABEL: p50 X ms, p99 Y ms" in a file.
quantiles() { sed -n "s/^$1: p50 \([0-9.e+-]*\) ms, p99 \([0-9.e+-]*\) ms.*/\1 \2/p" "$2" | head -n 1; }

frame_costs() {
    local size repeat side log contents chunks trees
    for size in ${sizes//,/ }; do
        for repeat in $(seq 1 "$repeats"); do
            for side in $(if [ $((repeat % 2)) -eq 1 ]; then echo game floor walk; else echo walk floor game; fi); do
                log=$out/frames-$size-$side-$repeat.log
                if [ "$side" = game ]; then
                    (cd "$source" && "$build/tools/long_walk" --realtime --stand --window "$size" "$seconds" "$SEED" \
                        >"$log" 2>"$log.err") || true
                elif [ "$side" = walk ]; then
                    (cd "$source" && "$build/tools/long_walk" --realtime --window "$size" "$seconds" "$SEED" \
                        >"$log" 2>"$log.err") || true
                else
                    # The game's counts of this size, from its latest run (the game runs first in the first repeat).
                    contents=$(grep -h "^the last frame's view" "$out"/frames-"$size"-game-*.log | tail -n 1)
                    chunks=$(sed -n 's/.*: \([0-9]*\) chunk pictures.*/\1/p' <<<"$contents")
                    trees=$(sed -n 's/.* \([0-9]*\) trees.*/\1/p' <<<"$contents")
                    (cd "$source" && "$build/tools/floor_frame" --frames "$frames" --size "$size" \
                        --chunks "${chunks:-1}" --trees "${trees:-0}" >"$log" 2>"$log.err") || true
                fi
                echo "$(quantiles 'wall per frame' "$log") $(quantiles 'process CPU per frame' "$log")" \
                    >>"$out/frames-$size-$side.table"
            done
        done
    done
}

if [ -n "$inside" ]; then
    case $inside in
    first) first_frames ;;
    frames) frame_costs ;;
    esac
    exit 0
fi

for program in trevalon tools/first_frame tools/long_walk tools/floor_frame; do
    [ -x "$build/$program" ] || { echo "floor_figures: $build/$program is not built" >&2; exit 2; }
done
[ -n "$out" ] || out=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-floor.XXXXXX")
mkdir -p "$out"
out=$(realpath "$out")
summary=$out/summary.txt
: >"$summary"
say() { echo "$*" | tee -a "$summary"; }
say "$(nproc) cores; commit $(git -C "$source" rev-parse --short HEAD 2>/dev/null || echo unknown);" \
    "started $(date -u +%H:%M:%S) UTC, load $(cat /proc/loadavg)"
common=(--rounds "$rounds" --seconds "$seconds" --frames "$frames" --repeats "$repeats" --sizes "$sizes" --out "$out")
wanted() { [[ ,$parts, == *,$1,* ]]; }
if wanted first; then
    xvfb-run -a -s "$FIRST_SCREEN" "$0" --inside-display first "${common[@]}" "$build"
fi
if wanted frames; then
    xvfb-run -a -s "$FRAMES_SCREEN" "$0" --inside-display frames "${common[@]}" "$build"
fi

# A row: figure, the game's, the other side's, their ratio, and the median of the paired ratios if given.
row() {
    printf '| %-50s | %8s | %8s | %6s | %6s |\n' "$1" "$(shown "$2")" "$(shown "$3")" "$(ratio "$2" "$3")" \
        "${4:--}" | tee -a "$summary"
}
# The median of the ratios of the game's run and the floor's run of the same repeat, in one column.
paired() { paste -d' ' <(cut -d' ' -f"$1" "$2") <(cut -d' ' -f"$1" "$3") |
    awk '$2 + 0 > 0 { print $1 / $2 }' | median | xargs printf '%.2f'; }
say "| figure                                             |     game |    other |  ratio | paired |"
say "|----------------------------------------------------|----------|----------|--------|--------|"
if wanted first; then
    read -r _ none_ms none_mb < <(grep '^none ' "$out/first.table")
    read -r _ new_ms new_mb < <(grep '^new ' "$out/first.table")
    read -r _ floor_ms floor_mb < <(grep '^floor ' "$out/first.table")
    read -r _ bare_ms bare_mb < <(grep '^bare ' "$out/first.table")
    row "exec -> first frame, no world / floor (ms)" "$none_ms" "$floor_ms"
    row "exec -> first frame, new world / floor (ms)" "$new_ms" "$floor_ms"
    row "exec -> first frame, no world / bare window (ms)" "$none_ms" "$bare_ms"
    row "exec -> first frame, new world / bare window (ms)" "$new_ms" "$bare_ms"
    row "exec -> first frame, floor / bare window (ms)" "$floor_ms" "$bare_ms"
    row "VmRSS at the first frame, no world / floor (MB)" "$none_mb" "$floor_mb"
    row "VmRSS at the first frame, new world / floor (MB)" "$new_mb" "$floor_mb"
    row "VmRSS at the first frame, no world / bare (MB)" "$none_mb" "$bare_mb"
    row "VmRSS at the first frame, new world / bare (MB)" "$new_mb" "$bare_mb"
fi
if wanted frames; then
    for size in ${sizes//,/ }; do
        for column in "1 wall p50" "2 wall p99" "3 process CPU p50" "4 process CPU p99"; do
            read -r field label <<<"$column"
            row "$size standing, $label per frame (ms)" \
                "$(cut -d' ' -f"$field" "$out/frames-$size-game.table" | median)" \
                "$(cut -d' ' -f"$field" "$out/frames-$size-floor.table" | median)" \
                "$(paired "$field" "$out/frames-$size-game.table" "$out/frames-$size-floor.table")"
        done
        for column in "1 wall p50" "2 wall p99" "3 process CPU p50" "4 process CPU p99"; do
            read -r field label <<<"$column"
            row "$size walking, $label per frame (ms)" \
                "$(cut -d' ' -f"$field" "$out/frames-$size-walk.table" | median)" \
                "$(cut -d' ' -f"$field" "$out/frames-$size-floor.table" | median)" \
                "$(paired "$field" "$out/frames-$size-walk.table" "$out/frames-$size-floor.table")"
        done
    done
fi
say "finished $(date -u +%H:%M:%S) UTC, load $(cat /proc/loadavg);" \
    "$(wanted first && echo "medians over $rounds cold starts;") $(wanted frames && echo "$repeats frame runs per side;")" \
    "raw outputs in $out"
