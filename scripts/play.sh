#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game in Release and starts it from the repository root, passing
# on its arguments (for example --seed N or --world PATH; a relative PATH is taken from the folder the
# script was started in, as the player means it, and a bare NAME is left to the game).
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTREVALON_TESTS=OFF -DTREVALON_BENCH=OFF >/dev/null
cmake --build build/release --target trevalon -j2 >/dev/null
arguments=()
while [ $# -gt 0 ]; do
    arguments+=("$1")
    if [ "$1" = --world ] && [ $# -gt 1 ]; then
        shift
        case $1 in
            /* | '') arguments+=("$1") ;;
            */*) arguments+=("$caller/$1") ;;
            *) arguments+=("$1") ;; # a bare name: the game keeps it in the player's data folder
        esac
    fi
    shift
done
exec build/release/trevalon "${arguments[@]}"
