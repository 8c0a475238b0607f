#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the Debian way (dpkg-buildpackage with debhelper, from a copy of the
# sources, under a umask of 077 so that nothing of the builder's own modes reaches the players) and
# checks what a player would install: the package's name and control fields and its -dbgsym package;
# that it holds the game, every picture of the texture manifest, the window's icon, the desktop's files
# (entry, icons, AppStream file, manual page) and the documents, and nothing else, with folders 0755
# and files 0644; that lintian (pedantic, info tags included) says nothing that has no justified
# override; that hardening-check passes every line; that the desktop's files pass their own checkers;
# that the program runs and no path of the build or of the sources is baked into any file; and that
# the installed game, started in a folder that holds someone else's broken resources/, reads its own
# pictures. The package stays unpacked in BUILD/package-root, where the tests of the installed game run
# it. Prints one line per problem and exits with status 1 when there is any.
#
#   scripts/check_package.sh BUILD VERSION
#
# BUILD is a build folder (the package is made under BUILD/package), VERSION the project's version,
# which debian/changelog must carry. TREVALON_PACKAGE_JOBS sets the build's jobs (default: the
# processors, at most 8).
set -uo pipefail
build=$(cd "$1" && pwd)
version=$2
source=$(cd "$(dirname "$0")/.." && pwd)

# The desktop's name of the game: its entry, icons and AppStream file are named after it, and menus,
# launchers and software centres know the game by it, so it must not change by accident.
app_id=io.github.trevalon.Trevalon
out=$build/package
root=$build/package-root
arch=$(dpkg --print-architecture)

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
    { manifest_pictures && echo icons/trevalon_64.png; } | sed 's|^|./usr/share/games/trevalon/|'
    echo "./usr/share/applications/$app_id.desktop"
    for size in 48 64 128 256; do echo "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
    echo "./usr/share/metainfo/$app_id.metainfo.xml"
    echo ./usr/share/man/man6/trevalon.6.gz
    for doc in copyright changelog.gz changelog.Debian.gz; do echo "./usr/share/doc/trevalon/$doc"; done
    echo ./usr/share/lintian/overrides/trevalon
}

# The sources as a clone holds them (tracked files, and new ones not yet ignored), copied under the
# umask 077 of a builder who keeps their files to themselves.
copy_sources() {
    local tree=$1
    mkdir -p "$tree"
    git -C "$source" ls-files -z --cached --others --exclude-standard >"$out/sources.list" ||
        give_up "cannot list the sources with git in $source"
    (cd "$source" && xargs -0 -a "$out/sources.list" sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _ |
        tar --null -T - -cf -) | tar -xf - -C "$tree" || give_up "cannot copy the sources into $tree"
}

make_package() {
    rm -rf "$out" "$root"
    mkdir -p "$out"
    debian_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version) ||
        give_up "cannot read debian/changelog"
    [ "${debian_version%-*}" = "$version" ] ||
        problem "debian/changelog is at $debian_version, the project at $version"
    local tree=$out/trevalon-$version jobs
    jobs=${TREVALON_PACKAGE_JOBS:-$(nproc)}
    [ "$jobs" -le 8 ] || jobs=8
    umask 077
    copy_sources "$tree"
    if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1; then
        tail -n 20 "$out/build.log" >&2
        give_up "dpkg-buildpackage failed (log: $out/build.log)"
    fi
    umask 022
    deb=$out/trevalon_${debian_version}_$arch.deb
    dbgsym=$out/trevalon-dbgsym_${debian_version}_$arch.deb
    [ -f "$deb" ] || give_up "no $(basename "$deb"); the build made: $(cd "$out" && echo *.deb)"
    [ -f "$dbgsym" ] || problem "no debug symbols package $(basename "$dbgsym")"
    build_tree=$tree
}

check_control() {
    local field value
    for field in Package=trevalon Version="$debian_version" Section=games Architecture="$arch" Priority=optional; do
        value=$(dpkg-deb -f "$deb" "${field%%=*}")
        [ "$value" = "${field#*=}" ] || problem "${field%%=*} is '$value', not '${field#*=}'"
    done
    for field in Maintainer Description Installed-Size; do
        [ -n "$(dpkg-deb -f "$deb" "$field")" ] || problem "no $field"
    done
    # The project has no web site: a Homepage would be an invented address.
    [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || problem "a Homepage field: $(dpkg-deb -f "$deb" Homepage)"
    # The libraries come from dpkg-shlibdeps on the building machine, the fonts (found at run time by
    # family) from debian/control: Debian 13's package first, then Debian 12's.
    local depends needed
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libsfml-graphics libsfml-window libsfml-system libsqlite3 libzstd libfontconfig 'libstdc\+\+' \
        libc6 'fonts-dejavu-mono \| fonts-dejavu-core' fonts-bebas-neue; do
        grep -qE "(^|, )$needed[^ ,]*( |,|$)" <<<"$depends" || problem "Depends lacks ${needed//\\/}: $depends"
    done
}

# Regular files and links are the expected ones; every entry is root's, folders 0755, files 0644 and
# the program 0755, whatever the umask the package was built under.
check_file_list() {
    local listing files entry
    listing=$(dpkg-deb -c "$deb") || give_up "dpkg-deb cannot list $(basename "$deb")"
    files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
    while read -r entry; do problem "missing $entry"; done < <(comm -13 <(echo "$files") <(expected_files | sort))
    while read -r entry; do problem "unexpected $entry"; done < <(comm -23 <(echo "$files") <(expected_files | sort))
    while read -r entry; do problem "not owned by root: $entry"; done < <(awk '$2 != "root/root"' <<<"$listing")
    while read -r entry; do
        problem "mode not drwxr-xr-x / -rw-r--r--: $entry"
    done < <(awk '!($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" || ($1 == "-rwxr-xr-x" && $6 == "./usr/games/trevalon"))' \
        <<<"$listing")
    grep -qE '^-rwxr-xr-x .* \./usr/games/trevalon$' <<<"$listing" || problem "./usr/games/trevalon is not executable"
}

# `cmake --install` (the README's other way, into a prefix of one's own) gives the same modes under a
# umask of 077 on its own: debhelper's dh_fixperms is not there to mend them.
check_cmake_install() {
    local staged=$out/cmake-install entry
    local objects=("$build_tree"/obj-*)
    [ -d "${objects[0]}" ] || { problem "no build folder left by dpkg-buildpackage in $build_tree"; return; }
    (umask 077 && DESTDIR=$staged cmake --install "${objects[0]}" >"$out/cmake-install.log" 2>&1) ||
        { problem "cmake --install failed (log: $out/cmake-install.log)"; return; }
    while read -r entry; do
        problem "cmake --install under umask 077: mode not 0755 / 0644: ${entry#"$staged"}"
    done < <(find "$staged" -mindepth 1 \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -path '*/games/trevalon' \) -o \
        \( -type f -path '*/games/trevalon' ! -perm 0755 \))
}

# Every tag lintian shows is a problem: the ones the package keeps have an override in
# debian/trevalon.lintian-overrides that says why, and lintian hides those (and reports an override
# that no longer matches). One tag has no place for its override: a Maintainer without a mail address
# (the project has none; see debian/rules) is malformed-contact in the debug symbols package too, which
# debhelper makes and which may hold nothing but debug files. It is let through here for that package
# alone, and only while the Maintainer has no address. The .changes file is left out for the same
# reason: its Maintainer is the source's.
check_lintian() {
    local line allowed='^$'
    [[ "$(dpkg-deb -f "$deb" Maintainer)" == *@* ]] || allowed='^E: trevalon-dbgsym: malformed-contact Maintainer '
    ! metainfo_valid || allowed="$allowed|^W: trevalon: appstream-metadata-validation-failed "
    lintian --pedantic --display-info --display-experimental --info "$deb" "$dbgsym" >"$out/lintian.log" 2>&1
    while read -r line; do problem "lintian: $line"; done < <(grep -E '^[EWIPX]: ' "$out/lintian.log" | grep -vE "$allowed")
    lintian --pedantic --display-info --show-overrides "$deb" "$dbgsym" >"$out/lintian-overrides.log" 2>&1
}

# hardening-check's lines must all say yes, with two exceptions that are the build machine's, not the
# package's: control flow integrity needs the C library's start files to carry the IBT and SHSTK
# marks (Debian 12's do not, so no program there has it), and stack clash protection shows only in
# functions whose frames are large enough to be probed: "unknown" passes when the debug symbols say
# every unit was compiled with -fstack-clash-protection.
check_hardening() {
    local program=$root/usr/games/trevalon skip=() line
    [ -x "$program" ] || return
    if ! readelf -n "$(gcc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'IBT, SHSTK'; then
        skip+=(--nocfprotection)
        # Debian 13's hardening-check looks for the same marks as "branch protection" on x86 too.
        if [[ "$(hardening-check --help 2>&1 || true)" == *--nobranchprotection* ]]; then
            skip+=(--nobranchprotection)
        fi
        echo "package: the C library's start files carry no IBT/SHSTK marks here: control flow integrity not checked" >&2
    fi
    hardening-check "${skip[@]}" "$program" >"$out/hardening.log" 2>&1 || problem "hardening-check failed (log: $out/hardening.log)"
    while read -r line; do problem "hardening-check: $line"; done < <(grep -E ': no' "$out/hardening.log" | grep -v '(ignored)$')
    if grep -q 'Stack clash protection: unknown' "$out/hardening.log"; then
        local symbols=$out/dbgsym-root units probed
        dpkg-deb -x "$dbgsym" "$symbols"
        units=$(readelf --debug-dump=info "$symbols"/usr/lib/debug/.build-id/*/*.debug 2>/dev/null |
            grep -c 'DW_AT_producer.*GNU C')
        probed=$(readelf --debug-dump=info "$symbols"/usr/lib/debug/.build-id/*/*.debug 2>/dev/null |
            grep 'DW_AT_producer.*GNU C' | grep -c -- '-fstack-clash-protection')
        [ "$units" -gt 0 ] && [ "$units" -eq "$probed" ] ||
            problem "stack clash protection unknown, and $probed of $units compiled units were built with it"
    fi
}

check_desktop_entry() {
    local entry=$root/usr/share/applications/$app_id.desktop line
    [ -f "$entry" ] || return
    desktop-file-validate "$entry" >"$out/desktop.log" 2>&1 || problem "desktop-file-validate refused the entry"
    while read -r line; do problem "desktop entry: $line"; done <"$out/desktop.log"
    for line in "Exec=trevalon --world main --fps 60" "Icon=$app_id" "Categories=Game;Simulation;" \
        "Name=Trevalon" "Type=Application" "StartupWMClass=Trevalon"; do
        grep -qxF "$line" "$entry" || problem "the desktop entry lacks the line '$line'"
    done
}

# AppStream 1.0 (Debian 13) warns that the metainfo names no homepage: the project has none, and an
# invented one would be worse than none. That warning alone is let through, here and where lintian
# reports it as appstream-metadata-validation-failed.
readonly NO_HOMEPAGE='^W: [^ ]+:~: url-homepage-missing$'

# Validates the metainfo into $out/appstream.log; true when AppStream finds nothing but the missing
# homepage.
metainfo_valid() {
    local status=0
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
        status=$?
    [ -z "$(grep -E '^[EWI]:' "$out/appstream.log" | grep -vE "$NO_HOMEPAGE")" ] &&
        { [ "$status" -eq 0 ] || grep -qE "$NO_HOMEPAGE" "$out/appstream.log"; }
}

check_metainfo() {
    local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml line
    [ -f "$metainfo" ] || return
    # Errors and warnings fail the validation; its hints ("I:") are taken as problems too.
    metainfo_valid || problem "appstreamcli validate refused the metainfo (log: $out/appstream.log)"
    while read -r line; do problem "AppStream: $line"; done < <(grep -E '^[EWI]:' "$out/appstream.log" |
        grep -vE "$NO_HOMEPAGE")
    for line in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "<release version=\"$version\"" "<binary>trevalon</binary>" "<content_rating type=\"oars-1.1\"" \
        "<project_license>GPL-3.0-or-later</project_license>"; do
        grep -qF "$line" "$metainfo" || problem "the metainfo lacks $line"
    done
    grep -qE '<url|https?:' "$metainfo" && problem "the metainfo names a web address"
}

# The page is well formed for groff and man, carries the version and gives every option of --help an
# entry of its own under OPTIONS (a tag line such as '.BI \-\-seed " N"').
check_manual_page() {
    local page=$root/usr/share/man/man6/trevalon.6.gz line option escaped
    [ -f "$page" ] || return
    while read -r line; do problem "manual page: $line"; done < <(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    MANWIDTH=100 man -l "$page" >"$out/man.txt" 2>"$out/man.log" || problem "man -l cannot show the page"
    while read -r line; do problem "man -l: $line"; done <"$out/man.log"
    grep -qwE 'XX+|TODO|FIXME' "$out/man.txt" && problem "the manual page shows a placeholder: $(grep -wE 'XX+|TODO|FIXME' "$out/man.txt")"
    zcat "$page" | grep -qE "^\.TH TREVALON 6 .*\"Trevalon $version\"" || problem "the manual page's .TH lacks version $version"
    "$root/usr/games/trevalon" --help >"$out/help.txt" 2>&1 || problem "the installed program's --help failed"
    zcat "$page" | sed -n '/^\.SH OPTIONS/,/^\.SH /p' >"$out/options.6"
    for option in $(grep -oE -- '(^| )--?[a-z][a-z-]*' "$out/help.txt" | sort -u); do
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
    count=$(strings -a "$program" | grep -cF -e "$build" -e "$source" -e "$build_tree")
    [ "$count" -eq 0 ] || problem "the installed program holds $count strings naming $source or $build"
}

check_no_build_paths() {
    local file
    while read -r file; do
        problem "${file#"$root"} names the build or source folder"
    done < <(grep -rlF -e "$build" -e "$source" -e "$build_tree" "$root")
}

# The installed game on an X server of its own, started in a folder whose resources/ is someone else's
# and broken throughout (every picture, the icon and both fonts are text): it reports every key of the
# manifest with all its frames, fails to read nothing, and ends with status 0 on SIGTERM.
check_foreign_resources() {
    local program=$root/usr/games/trevalon work=$out/foreign picture said status=0
    [ -x "$program" ] || return
    mkdir -p "$work/resources/fonts" "$work/resources/icons" "$work/home"
    for picture in $(manifest_pictures) fonts/consola.ttf fonts/frostbite.ttf icons/trevalon_64.png; do
        mkdir -p "$(dirname "$work/resources/$picture")"
        echo "not what the game wants" >"$work/resources/$picture"
    done
    (cd "$work" && HOME=$work/home timeout 120 xvfb-run -a -s "-screen 0 800x800x24" \
        sh -c '"$1" --fps 30 >out.txt 2>err.txt & echo $! >game.pid; wait $!' _ "$program") &
    local runner=$! waited
    for ((waited = 0; waited < 600; ++waited)); do
        grep -q "^- 'water' : 1$" "$work/out.txt" 2>/dev/null && break
        sleep 0.1
    done
    [ -s "$work/game.pid" ] && kill -TERM "$(cat "$work/game.pid")" 2>/dev/null
    wait "$runner" || status=$?
    [ "$status" -eq 0 ] || problem "the installed game started beside a foreign resources/ ended with status $status"
    said=$(grep -c "^- '" "$work/out.txt" 2>/dev/null)
    [ "$said" = "$(($(manifest_pictures | sed -E 's/(_[0-9]+)?\.png$//' | sort -u | wc -l) + 1))" ] ||
        problem "the installed game beside a foreign resources/ reported $said keys (out: $work/out.txt)"
    grep -q Impossible "$work/out.txt" && problem "the installed game read the foreign resources/: $(grep -m1 Impossible "$work/out.txt")"
    grep -qE 'Failed|trevalon:' "$work/err.txt" && problem "the installed game beside a foreign resources/ said: $(head -n 3 "$work/err.txt")"
}

make_package
[ "$(manifest_pictures | wc -l)" -gt 0 ] || problem "read no picture from the texture table in data/GameData.hpp"
check_control
check_file_list
check_cmake_install
dpkg-deb -x "$deb" "$root" || give_up "dpkg-deb cannot unpack $(basename "$deb")"
check_lintian
check_hardening
check_desktop_entry
check_metainfo
check_manual_page
check_program
check_no_build_paths
check_foreign_resources

if [ "$problems" -gt 0 ]; then
    echo "package: $problems problem(s) in $(basename "$deb")" >&2
    exit 1
fi
echo "package: ok: $(basename "$deb") and its debug symbols, $(expected_files | wc -l) files, lintian and hardening-check clean, unpacked in $root"
