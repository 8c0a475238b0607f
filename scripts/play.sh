#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it from the repository root, passing
# on its arguments (for example --seed N).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DTREVALON_TESTS=OFF -DTREVALON_BENCH=OFF >/dev/null
cmake --build build/release --target trevalon -j2 >/dev/null
exec build/release/trevalon "$@"
