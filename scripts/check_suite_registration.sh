#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks tests/RegisterSuites.cmake against a stand-in test program: listed suites get their label and
# timeout, and a suite in no list stops the registration, names the suite and removes the program so
# that the next build links and checks it again.
#
#   scripts/check_suite_registration.sh CMAKE
set -euo pipefail
cmake=$1
register=$(cd "$(dirname "$0")/.." && pwd)/tests/RegisterSuites.cmake
work=$(mktemp -d "${TMPDIR:-/tmp}/trevalon-suites.XXXXXX")
trap 'rm -rf "$work"' EXIT

stand_in() { # a program that lists the given suites as GoogleTest does
    {
        echo '#!/bin/sh'
        for suite in "$@"; do printf 'echo "%s."\necho "  Case"\n' "$suite"; done
    } >"$work/tests"
    chmod +x "$work/tests"
}
register() {
    "$cmake" -DTEST_PROGRAM="$work/tests" -DOUTPUT_FILE="$work/suites.cmake" -DWORKING_DIRECTORY="$work" \
        -DUNIT_SUITES=Pure -DGL_SUITES=Drawn -DWINDOW_SUITES= -DE2E_SUITES=Played -DOWN_DISPLAY_SUITES= \
        -DDEFAULT_TIMEOUT=300 -DTIMEOUTS=Played=900 -P "$register" >"$work/log" 2>&1
}
fail() { echo "suite registration: $*" >&2; cat "$work/log" >&2; exit 1; }

stand_in Pure Drawn Played
register || fail "refused listed suites"
grep -q 'Pure\]==\] PROPERTIES .*TIMEOUT 300 LABELS unit' "$work/suites.cmake" || fail "Pure is not unit"
grep -q 'Drawn\]==\] PROPERTIES .*TIMEOUT 300 LABELS gl' "$work/suites.cmake" || fail "Drawn is not gl"
grep -q 'Played\]==\] PROPERTIES .*TIMEOUT 900 LABELS e2e RESOURCE_LOCK display-input' "$work/suites.cmake" ||
    fail "Played is not e2e with its own timeout"

stand_in Pure Stray Drawn Lost
rm -f "$work/suites.cmake"
! register || fail "accepted suites in no list"
grep -q 'in no label list of tests/CMakeLists.txt: Stray, Lost' "$work/log" || fail "did not name the suites"
[ ! -e "$work/tests" ] || fail "kept the test program"
[ ! -e "$work/suites.cmake" ] || fail "wrote the suites"
echo "suite registration: ok"
