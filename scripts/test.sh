#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the suite twice (plain, then with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it under Xvfb each time, plays the sanitized game at random
# for 60 seconds with a fixed seed, kills the plain game at seeded moments (30 rounds of
# scripts/kill_check.sh) and fuzzes the record decoders for 60 seconds. Ends with the kill test's,
# the fuzz target's and the soak's summary lines.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

compile() {
    local dir=$1
    shift
    cmake --build "$dir" --target "$@" -j2 >/dev/null
}

# Two suites at a time: suites that share the display's keyboard, pointer or the game's window title
# hold a resource lock, so they never run together (see tests/CMakeLists.txt).
run_suite() {
    local dir=$1
    # -noreset: a server that resets whenever its last client leaves refuses the next test's connection
    # while it resets.
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j2
}

# Light optimisation and no debug info: the suite is built fresh every time, and this builds in two thirds
# of the time while the game still runs at full frame rate under Xvfb. The sanitized build keeps line
# tables for its reports.
# The plain build also builds the tools and benchmarks, so that they keep building; the sanitized one
# builds what its suite and the soak run.
configure build/test -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1
compile build/test all
configure build/asan -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTREVALON_SANITIZE=ON -DTREVALON_TEST_PCH=ON
compile build/asan trevalon close_window
# The record decoders' fuzz target needs clang's libFuzzer: a build of its own.
configure build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DTREVALON_FUZZ=ON
compile build/fuzz fuzz_records

# A minute of random play under the sanitizers; the same seed every run, so a failure replays. The game
# keeps about one core busy, so it plays while the sanitized suite builds beside it, and is over before
# any suite runs: the suites' timed walks never share the machine with it. Its report comes last.
soak_report=build/asan/soak-report.txt
TREVALON_SOAK_BUILD=build/asan scripts/soak.sh 60 1 >"$soak_report" 2>&1 &
soak=$!
# Beside it, the plain game killed at seeded moments, from its first milliseconds on: every world it
# leaves must open again. A short version of scripts/kill_check.sh's 50 rounds, over in about a minute.
kill_report=build/test/kill-report.txt
TREVALON_KILL_BUILD=build/test scripts/kill_check.sh 30 1 2000 >"$kill_report" 2>&1 &
kill_check=$!
# And a minute of fuzzing the record decoders, from a copy of the committed seed corpus (the inputs it
# finds stay out of the repository); a crash, leak or broken round trip fails the test command and
# leaves its input in build/fuzz/crash-*.
fuzz_report=build/fuzz/fuzz-report.txt
rm -rf build/fuzz/corpus
mkdir -p build/fuzz/corpus
cp tests/fuzz/corpus/* build/fuzz/corpus/
(cd build/fuzz && exec tests/fuzz/fuzz_records -max_len=4096 -max_total_time=60 -print_final_stats=1 corpus) \
    >"$fuzz_report" 2>&1 &
fuzz=$!
trap 'kill "$soak" "$kill_check" "$fuzz" 2>/dev/null || true' EXIT
compile build/asan trevalon_tests
soak_status=0
wait "$soak" || soak_status=$?
kill_status=0
wait "$kill_check" || kill_status=$?
fuzz_status=0
wait "$fuzz" || fuzz_status=$?
trap - EXIT

failed=0
run_suite build/test || failed=1
# Graphics drivers keep some allocations until exit; only those libraries are silenced. Mesa's
# rasteriser and shader-cache threads are turned off so that each test process is single-threaded
# when LeakSanitizer stops it at exit: its thread tracer has crashed on threads it met there. It has
# also crashed now and then reading the dynamic TLS blocks it records for the graphics driver's
# modules (a block of nonsense bounds for one module, "Tracer caught signal 11"): it records none
# (intercept_tls_get_addr=0). Only modules loaded with dlopen have such blocks, and the game's code is
# in none of them, so its leaks are still found; the driver's are silenced anyway.
LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build/asan || failed=1

cat "$kill_report"
if [ "$fuzz_status" -ne 0 ]; then
    cat "$fuzz_report"
fi
echo "fuzz_records: $(grep -E '^Done [0-9]+ runs' "$fuzz_report" || echo "did not finish (status $fuzz_status)")"
cat "$soak_report"
[ "$failed" -eq 0 ] && [ "$soak_status" -eq 0 ] && [ "$kill_status" -eq 0 ] && [ "$fuzz_status" -eq 0 ]
