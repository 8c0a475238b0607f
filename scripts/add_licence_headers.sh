#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence header (an SPDX licence line and the copyright line) at the top of every source
# file that lacks one: the C++ files and CMake files of the game's folders, tools, tests and
# benchmarks, the top-level and packaging CMake files and the scripts. Files that have it are left as
# they are, so it can be run again after other work lands new files. With --check it changes nothing,
# names every file that lacks the header and fails when there is any.
#
#   scripts/add_licence_headers.sh [--check] [ROOT]
set -euo pipefail
check=false
if [ "${1:-}" = --check ]; then
    check=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"

licence='SPDX-License-Identifier: GPL-3.0-or-later'
# The year a file gets its header; a file keeps the year it was given.
copyright="SPDX-FileCopyrightText: $(date -u +%Y) The Trevalon developers"

sources() {
    find app data map entities world rules view ui tools tests bench -type f \
        \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name CMakeLists.txt -o -name '*.cmake' \) -print
    find . -maxdepth 1 -name CMakeLists.txt -print
    find packaging -maxdepth 1 -name CMakeLists.txt -print
    find scripts -maxdepth 1 -type f -name '*.sh' -print
}

has_header() {
    head -n 5 "$1" | grep -qF "$licence"
}

add_header() {
    local file=$1 mark='#' work
    case $file in *.cpp | *.hpp | *.h) mark='//' ;; esac
    work=$(mktemp "$file.XXXXXX")
    if [ "$mark" = '#' ] && head -n 1 "$file" | grep -q '^#!'; then
        # After the interpreter line, which must stay first.
        { head -n 1 "$file" && printf '%s %s\n%s %s\n' "$mark" "$copyright" "$mark" "$licence" &&
            tail -n +2 "$file"; } >"$work"
    else
        { printf '%s %s\n%s %s\n\n' "$mark" "$copyright" "$mark" "$licence" && cat "$file"; } >"$work"
    fi
    chmod --reference="$file" "$work"
    mv "$work" "$file"
}

missing=0
while read -r file; do
    has_header "$file" && continue
    if $check; then
        echo "licence header missing: ${file#./}" >&2
        missing=$((missing + 1))
    else
        add_header "$file"
        echo "added the licence header to ${file#./}"
    fi
done < <(sources | sort)

if $check && [ "$missing" -gt 0 ]; then
    echo "licence headers: $missing file(s) lack '$licence'; scripts/add_licence_headers.sh adds it" >&2
    exit 1
fi
$check && echo "licence headers: ok"
exit 0
