#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a game source includes a header from a folder above its own. The folders are layered
# data -> map -> entities -> world -> rules -> view -> ui -> app: each may include its own folder and those before it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layers=(data map entities world rules view ui app)
rank() {
    local i
    for i in "${!layers[@]}"; do
        if [ "${layers[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

status=0
for folder in "${layers[@]}"; do
    own=$(rank "$folder")
    while IFS=: read -r file line included; do
        target=$(rank "$included")
        if [ "$target" -gt "$own" ]; then
            echo "$file:$line: $folder/ includes $included/, which is above it" >&2
            status=1
        fi
    done < <(grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "$folder"/*.hpp "$folder"/*.cpp 2>/dev/null |
        sed -E 's/^([^:]+):([0-9]+):.*"([a-z]+)\/$/\1:\2:\3/')
done
if [ "$status" -eq 0 ]; then
    echo "Includes run one way: ${layers[*]}"
fi
exit "$status"
