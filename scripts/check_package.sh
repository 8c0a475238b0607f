#!/usr/bin/env bash
# Makes the Debian package of a configured and built tree with CPack and checks what a player would
# install: the package's name and control fields; that it holds the game, every picture of the
# texture manifest and the desktop's files (entry, icons, AppStream file, manual page) and nothing
# else; that these pass their own checkers; that the program runs and no path of the build or of the
# sources is baked into any file. The package stays unpacked in BUILD/package-root, where the tests of
# the installed game run it. Prints one line per problem and exits with status 1 when there is any.
#
#   scripts/check_package.sh CPACK BUILD VERSION
set -uo pipefail
cpack=$1
build=$(cd "$2" && pwd)
version=$3
source=$(cd "$(dirname "$0")/.." && pwd)

# The desktop's name of the game: its entry, icons and AppStream file are named after it, and menus,
# launchers and software centres know the game by it, so it must not change by accident.
app_id=io.github.trevalon.Trevalon
out=$build/package
root=$build/package-root

problems=0
problem() {
    echo "package: $*" >&2
    problems=$((problems + 1))
}
give_up() {
    problem "$@"
    exit 1
}

# Every picture the game loads, from the texture table in data/GameData.hpp (one
# TextureEntry{"folder", "key", frames} per entry; a picture of several frames is key_0.png, key_1.png...).
manifest_pictures() {
    grep -oE 'TextureEntry\{"[a-z_]+", "[a-z_0-9]+", [0-9]+\}' "$source/data/GameData.hpp" |
        sed -E 's/^TextureEntry\{"([a-z_]+)", "([a-z_0-9]+)", ([0-9]+)\}$/\1\/\2.\3/' |
        while IFS=. read -r picture frames; do
            if [ "$frames" -le 1 ]; then
                echo "$picture.png"
            else
                for ((frame = 0; frame < frames; ++frame)); do echo "${picture}_$frame.png"; done
            fi
        done
}

expected_files() {
    echo ./usr/games/trevalon
    manifest_pictures | sed 's|^|./usr/share/games/trevalon/|'
    echo "./usr/share/applications/$app_id.desktop"
    for size in 48 64 128 256; do echo "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
    echo "./usr/share/metainfo/$app_id.metainfo.xml"
    echo ./usr/share/man/man6/trevalon.6.gz
    echo ./usr/share/doc/trevalon/copyright
}

make_package() {
    rm -rf "$out" "$root"
    mkdir -p "$out"
    if ! "$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
        tail -n 20 "$out/cpack.log" >&2
        give_up "cpack failed (log: $out/cpack.log)"
    fi
    deb=$out/trevalon_${version}_$(dpkg --print-architecture).deb
    [ -f "$deb" ] || give_up "no $(basename "$deb"); cpack made: $(cd "$out" && echo *.deb)"
}

check_control() {
    local field value
    for field in Package=trevalon Version="$version" Section=games Architecture="$(dpkg --print-architecture)"; do
        value=$(dpkg-deb -f "$deb" "${field%%=*}")
        [ "$value" = "${field#*=}" ] || problem "${field%%=*} is '$value', not '${field#*=}'"
    done
    for field in Maintainer Homepage Description Installed-Size; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || problem "no $field"
    done
    # The libraries come from dpkg-shlibdeps, the fonts (read at run time) from the build's own list.
    local depends needed
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libsfml-graphics libsfml-window libsfml-system libsqlite3 libzstd 'libstdc\+\+' libc6 \
        fonts-dejavu-core fonts-bebas-neue; do
        grep -qE "(^|, )$needed[^ ,]*( |,|$)" <<<"$depends" || problem "Depends lacks ${needed//\\/}: $depends"
    done
}

check_file_list() {
    local listing
    listing=$(dpkg-deb -c "$deb") || give_up "dpkg-deb cannot list $(basename "$deb")"
    # Regular files and links only: the folders come with them.
    local files
    files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
    while read -r file; do problem "missing $file"; done < <(comm -13 <(echo "$files") <(expected_files | sort))
    while read -r file; do problem "unexpected $file"; done < <(comm -23 <(echo "$files") <(expected_files | sort))
    while read -r entry; do problem "not owned by root: $entry"; done < <(awk '$2 != "root/root"' <<<"$listing")
    grep -qE '^-rwxr-xr-x .* \./usr/games/trevalon$' <<<"$listing" || problem "./usr/games/trevalon is not executable"
}

check_desktop_entry() {
    local entry=$root/usr/share/applications/$app_id.desktop line
    [ -f "$entry" ] || return
    desktop-file-validate "$entry" >"$out/desktop.log" 2>&1 || problem "desktop-file-validate refused the entry"
    while read -r line; do problem "desktop entry: $line"; done <"$out/desktop.log"
    for line in "Exec=trevalon --world main --fps 60" "Icon=$app_id" "Categories=Game;Simulation;" \
        "Name=Trevalon" "Type=Application"; do
        grep -qxF "$line" "$entry" || problem "the desktop entry lacks the line '$line'"
    done
}

check_metainfo() {
    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml line
    [ -f "$metainfo" ] || return
    # Errors and warnings fail the validation; its hints ("I:") are taken as problems too. Only the
    # pedantic note on the capital letter in the id stays: that is how the id is spelled.
    appstreamcli validate --no-net "$metainfo" >"$out/appstream.log" 2>&1 ||
        problem "appstreamcli validate refused the metainfo (log: $out/appstream.log)"
    while read -r line; do problem "AppStream: $line"; done < <(grep -E '^[EWI]:' "$out/appstream.log")
    for line in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "<release version=\"$version\"" "<binary>trevalon</binary>" "<content_rating type=\"oars-1.1\""; do
        grep -qF "$line" "$metainfo" || problem "the metainfo lacks $line"
    done
}

# The page is well formed for groff, carries the version and gives every option of --help an entry of
# its own under OPTIONS (a tag line such as '.BI \-\-seed " N"').
check_manual_page() {
    local page=$root/usr/share/man/man6/trevalon.6.gz line option escaped
    [ -f "$page" ] || return
    while read -r line; do problem "manual page: $line"; done < <(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    zcat "$page" | grep -qE "^\.TH TREVALON 6 .*\"Trevalon $version\"" || problem "the manual page's .TH lacks version $version"
    "$root/usr/games/trevalon" --help >"$out/help.txt" 2>&1 || problem "the installed program's --help failed"
    zcat "$page" | sed -n '/^\.SH OPTIONS/,/^\.SH /p' >"$out/options.6"
    for option in $(grep -oE -- '(^| )--?[a-z]+' "$out/help.txt" | sort -u); do
        escaped=${option//-/\\\\-}
        grep -qE "^\.B[IR]? (.* )?$escaped( |\"|$)" "$out/options.6" ||
            problem "the manual page's OPTIONS has no entry for $option"
    done
}

check_program() {
    local program=$root/usr/games/trevalon said
    [ -x "$program" ] || return
    said=$("$program" --version 2>&1)
    [ "$said" = "trevalon $version" ] || problem "the installed program says '$said' to --version"
    readelf -d "$program" | grep -qE 'RPATH|RUNPATH' && problem "the installed program has an RPATH"
    readelf -S "$program" | grep -qE '\.symtab|\.debug_' && problem "the installed program is not stripped"
    local count
    count=$(strings -a "$program" | grep -cF -e "$build" -e "$source")
    [ "$count" -eq 0 ] || problem "the installed program holds $count strings naming $source or $build"
}

check_no_build_paths() {
    local file
    while read -r file; do
        problem "${file#"$root"} names the build or source folder"
    done < <(grep -rlF -e "$build" -e "$source" "$root")
}

make_package
[ "$(manifest_pictures | wc -l)" -gt 0 ] || problem "read no picture from the texture table in data/GameData.hpp"
check_control
check_file_list
dpkg-deb -x "$deb" "$root" || give_up "dpkg-deb cannot unpack $(basename "$deb")"
check_desktop_entry
check_metainfo
check_manual_page
check_program
check_no_build_paths

if [ "$problems" -gt 0 ]; then
    echo "package: $problems problem(s) in $(basename "$deb")" >&2
    exit 1
fi
echo "package: ok: $(basename "$deb"), $(expected_files | wc -l) files, unpacked in $root"
