#!/usr/bin/env bash
# Installs what the game (setup.sh play) or the test suite (setup.sh test) needs on Debian 12 or 13 and
# copies the fonts into resources/fonts. Idempotent and quiet when nothing is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# DejaVu Sans Mono has a package of its own from Debian 13 on; Debian 12 has it in fonts-dejavu-core.
# (Debian 13's fonts-dejavu-core still pulls it in, so a machine whose package lists are not read yet
# gets it either way.)
dejavu_mono=fonts-dejavu-core
if apt-cache show fonts-dejavu-mono >/dev/null 2>&1; then
    dejavu_mono=fonts-dejavu-mono
fi

packages=(cmake g++ make pkg-config libsfml-dev libx11-dev libsqlite3-dev libzstd-dev "$dejavu_mono" fonts-bebas-neue)
# The test list also has what scripts/check_package.sh uses to make and check the Debian package.
if [ "${1:-play}" = "test" ]; then
    packages+=(libgtest-dev libbenchmark-dev libnoise-dev xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick openbox
               dpkg-dev file desktop-file-utils appstream groff-base)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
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
