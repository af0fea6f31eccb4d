#!/usr/bin/env bash
# Builds the Debian package from a built tree with CPack and checks it as Debian would: what it
# holds (game, launcher, data, menu entry, icons, copyright, changelog, manual page), that its
# declared dependencies cover every library the game links and resolve on this system, that the
# unpacked launcher finds the game and its data, and that lintian reports no error and no warning.
#   package_test.sh <build folder> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/../e2e/lib/e2e.sh"

build=$(realpath "$1")
source_dir=$(realpath "$here/../..")
e2e_output "$2"

ICON_SIZES="16 32 48 64 128 256"

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1
check "cpack builds the package" [ $? -eq 0 ]
debs=("$out"/driftfang_*.deb)
check "one driftfang_*.deb is made (${debs[*]##*/})" [ ${#debs[@]} -eq 1 -a -f "${debs[0]}" ]
[ -f "${debs[0]}" ] || { tail -n 20 "$out/cpack.log"; exit 1; }
deb=${debs[0]}
field() { dpkg-deb -f "$deb" "$1"; }

# ---- contents ----------------------------------------------------------------------------------------

dpkg-deb -c "$deb" | awk '{ print $1, $6 }' >"$out/contents.txt"
holds() {  # mode-prefix path
    grep -q "^$1[^ ]* \./$2\$" "$out/contents.txt" || { note "missing: $2"; return 1; }
}
holds_all() {  # mode-prefix folder files...
    local mode=$1 folder=$2 f ok=0
    shift 2
    for f in "$@"; do holds "$mode" "$folder/$f" || ok=1; done
    return $ok
}
check "holds the launcher usr/games/driftfang, executable" holds -rwxr-xr-x usr/games/driftfang
check "holds the game usr/libexec/driftfang/driftfang, executable" holds -rwxr-xr-x usr/libexec/driftfang/driftfang
mapfile -t pictures < <(cd "$build/gfx" && ls)
mapfile -t sounds < <(cd "$build/sfx" && ls)
read -r -a icons <<<"$(for s in $ICON_SIZES; do printf '%s ' "${s}x$s/apps/driftfang.png"; done)"
check "holds every picture of gfx/ in usr/share/driftfang" \
    holds_all -rw-r--r-- usr/share/driftfang/gfx "${pictures[@]}"
check "holds every sound of sfx/ in usr/share/driftfang" \
    holds_all -rw-r--r-- usr/share/driftfang/sfx "${sounds[@]}"
check "holds the desktop entry" holds -rw-r--r-- usr/share/applications/driftfang.desktop
check "holds hicolor icons at $ICON_SIZES" holds_all -rw-r--r-- usr/share/icons/hicolor "${icons[@]}"
check "holds the copyright file" holds -rw-r--r-- usr/share/doc/driftfang/copyright
check "holds the compressed changelog" holds -rw-r--r-- usr/share/doc/driftfang/changelog.gz
check "holds the compressed manual page" holds -rw-r--r-- usr/share/man/man6/driftfang.6.gz
check "nothing owned by anyone but root" \
    bash -c "dpkg-deb -c '$deb' | awk '\$2 != \"root/root\" { bad = 1 } END { exit bad }'"

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
check "the copyright file is the project's" cmp -s "$source_dir/packaging/copyright" \
    "$unpacked/usr/share/doc/driftfang/copyright"
copyright="$unpacked/usr/share/doc/driftfang/copyright"
# The paragraph that starts with LINE, up to the next blank line.
paragraph() { awk -v first="$1" 'blank && $0 == first { on = 1 } on && /^$/ { exit } on { print } { blank = /^$/ }' "$copyright"; }
paragraph_has() { paragraph "$1" | grep -qx "$2"; }  # first-line line
check "the copyright file is machine-readable (its Format line)" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "the copyright file puts the game's files under the zlib licence" paragraph_has 'Files: *' 'License: Zlib'
check "the copyright file names stb_image, public domain or MIT (Expat)" \
    paragraph_has 'Files: stb_image.h' 'License: public-domain or Expat'
check "the copyright file holds the zlib licence's text" paragraph_has 'License: Zlib' ' 3. This notice may not be removed or altered from any source distribution.'
changelog_version=$(zcat "$unpacked/usr/share/doc/driftfang/changelog.gz" | sed -n '1s/^driftfang (\([^)]*\)).*/\1/p')
check "the changelog's latest entry is the package's version ($changelog_version, $(field Version))" \
    [ -n "$changelog_version" -a "$changelog_version" = "$(field Version)" ]
entry="$unpacked/usr/share/applications/driftfang.desktop"
check "the desktop entry is valid" desktop-file-validate "$entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
check "the desktop entry starts the packaged launcher ($exec_line)" [ "$exec_line" = /usr/games/driftfang ]

# The unpacked launcher must reach the game and its data: with no display the game itself stops
# at once with its one line, and neither the launcher nor the game complains about folders.
(cd / && unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && exec timeout 20 "$unpacked/usr/games/driftfang") \
    >"$out/launcher.stdout" 2>"$out/launcher.stderr"
rc=$?
only_line_naming() { [ "$(grep -c '' "$1")" -eq 1 ] && grep -q "$2" "$1"; }  # file text
check "the unpacked launcher starts the game (no display: status 1, got $rc)" [ "$rc" -eq 1 ]
check "the unpacked launcher finds the data (only the no-display line on stderr)" \
    only_line_naming "$out/launcher.stderr" "cannot open window"

# ---- dependencies ------------------------------------------------------------------------------------

depends=$(field Depends)
note "Depends: $depends"
depends_on() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]; }

# The package that ships a file, tried under the names a merged /usr gives it.
owner_of() {  # path
    local name found
    for name in "$1" "$(realpath "$1")" "$(realpath "$1" | sed 's|^/usr/|/|')"; do
        found=$(dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$found" ] && { echo "$found"; return 0; }
    done
    return 1
}
# Every shared library the game needs, traced to the Debian package that ships it.
linked_packages() {
    local lib path
    for lib in $(objdump -p "$unpacked/usr/libexec/driftfang/driftfang" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$unpacked/usr/libexec/driftfang/driftfang" | awk -v l="$lib" '$1 == l { print $3 } $1 ~ "/" l "$" { print $1 }')
        [ -n "$path" ] || { echo "unresolved:$lib"; continue; }
        owner_of "$path" || echo "unowned:$lib"
    done | sort -u
}
every_linked_package_declared() {
    local p ok=0
    for p in $(linked_packages); do
        depends_on "$p" || { note "linked but not declared: $p"; ok=1; }
    done
    return $ok
}
check "declares the package of every library the game links" every_linked_package_declared
note "linked from: $(linked_packages | tr '\n' ' ')"
check "declares SDL2 (libsdl2-2.0-0)" depends_on libsdl2-2.0-0
check "declares OpenAL Soft (libopenal1)" depends_on libopenal1
apt-get install -s "$deb" >"$out/apt-simulate.log" 2>&1
rc=$?
would_install() { [ "$1" -eq 0 ] && grep -q '^Inst driftfang ' "$out/apt-simulate.log"; }
check "apt-get would install it with its dependencies (simulated, status $rc)" would_install "$rc"

# ---- lintian -----------------------------------------------------------------------------------------

lintian --info --display-info --pedantic "$deb" >"$out/lintian.txt" 2>"$out/lintian.stderr"
sed 's/^/      /' "$out/lintian.txt" | grep -E '^      [EWIP]:' || note "lintian: nothing to report"
check "lintian reports no error" bash -c "! grep -q '^E:' '$out/lintian.txt'"
check "lintian reports no warning" bash -c "! grep -q '^W:' '$out/lintian.txt'"
check "lintian ran (its own errors: $(grep -v 'root privileges' "$out/lintian.stderr" | head -n 1))" \
    bash -c "! grep -v 'root privileges' '$out/lintian.stderr' | grep -q ."

if [ "$GAME_FAILURES" -gt 0 ]; then
    echo "$GAME_FAILURES check(s) failed; the package and logs are in $out"
    exit 1
fi
echo "all checks passed"
