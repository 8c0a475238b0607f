#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game (setup.sh play) or the test suite (setup.sh test) needs on Debian 12 or 13 and
# copies the fonts into resources/fonts. Idempotent and quiet when nothing is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# DejaVu Sans Mono has a package of its own from Debian 13 on; Debian 12 has it in fonts-dejavu-core.
# (Debian 13's fonts-dejavu-core still pulls it in, so a machine whose package lists are not read yet
# gets it either way.)
dejavu_mono=fonts-dejavu-core
if apt-cache show fonts-dejavu-mono >/dev/null 2>&1; then
    dejavu_mono=fonts-dejavu-mono
fi

packages=(cmake g++ make pkg-config libsfml-dev libx11-dev libsqlite3-dev libzstd-dev libfontconfig-dev
          "$dejavu_mono" fonts-bebas-neue)
# The test list also has what scripts/check_package.sh uses to build the Debian package the Debian way
# (dpkg-buildpackage with debhelper) and check it (lintian, hardening-check from devscripts), and clang
# with libFuzzer for the record decoders' fuzz target.
if [ "${1:-play}" = "test" ]; then
    # Debian's clang package stands for the release's own clang (14 on Debian 12, 19 on Debian 13), which
    # the test command builds the fuzz target with (clang++); its libFuzzer and sanitizer runtimes are
    # of the same version. The package lists tell which, read first on a machine that never read them.
    default_clang() { apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1; }
    clang_version=$(default_clang)
    if [ -z "$clang_version" ]; then
        "${as_root[@]}" apt-get update -qq
        clang_version=$(default_clang)
    fi
    packages+=(libgtest-dev libbenchmark-dev libnoise-dev xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick openbox
               dpkg-dev file desktop-file-utils appstream groff-base man-db build-essential fakeroot debhelper
               devscripts lintian clang "libfuzzer-${clang_version:-14}-dev" "libclang-rt-${clang_version:-14}-dev")
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# The game's two fonts come from Debian's font packages; they are copied, never committed.
install_font() {
    local source=$1 target=$2
    if ! cmp -s "$source" "$target"; then
        mkdir -p "$(dirname "$target")"
        cp "$source" "$target"
    fi
}
install_font /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf resources/fonts/consola.ttf
install_font /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf resources/fonts/frostbite.ttf
