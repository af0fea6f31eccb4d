#!/usr/bin/env bash
# The portable Linux tarball as a player on another distribution gets it: packed by the build's
# linux-dist target, checked for its contents and licences, unpacked into a fresh folder, then run
# with the system's own SDL2 and OpenAL Soft made unloadable (an empty file mounted over each, in a
# mount namespace of this script's own). The loader must take the bundled copies, and the launcher,
# started from another folder, must show the title; Escape ends it with status 0. The README must
# state the C library version the tarball's programs and libraries need.
#   linux_dist_test.sh <build folder> <tarball name, no extension> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/../e2e/lib/e2e.sh"
e2e_private_mounts "$0" "$@"

build=$(realpath "$1")
name=$2
source_dir=$(realpath "$here/../..")
e2e_output "$3"
TITLE="QX-415 - Driftfang"
BUNDLED="libSDL2-2.0.so.0 libopenal.so.1"

fresh=$(mktemp -d)
cleanup() {
    x11_cleanup
    rm -rf "$fresh"
}
trap cleanup EXIT
finish() { finish_checks cleanup "screenshots and logs in $out"; }

# ---- the tarball -------------------------------------------------------------------------------------

cmake --build "$build" --target linux-dist >"$out/pack.log" 2>&1
check "the linux-dist target packs the tarball" [ $? -eq 0 ]
tarball="$build/$name.tar.gz"
check "$name.tar.gz is in the build folder" [ -f "$tarball" ]
[ -f "$tarball" ] || { tail -n 20 "$out/pack.log"; finish; }
tar -tvzf "$tarball" | awk '{ print $1, $6 }' >"$out/contents.txt"
holds() {  # mode-prefix path
    grep -q "^$1[^ ]* $name/$2\$" "$out/contents.txt" || { note "missing: $2"; return 1; }
}
holds_all() {  # mode-prefix folder files...
    local mode=$1 folder=$2 f ok=0
    shift 2
    for f in "$@"; do holds "$mode" "${folder:+$folder/}$f" || ok=1; done
    return $ok
}
check "holds the launcher, executable" holds -rwxr-xr-x driftfang
check "holds the game bin/driftfang, executable" holds -rwxr-xr-x bin/driftfang
# shellcheck disable=SC2086  # the list is words
check "holds $BUNDLED in lib/" holds_all -rw-r--r-- lib $BUNDLED
mapfile -t pictures < <(cd "$build/gfx" && ls)
mapfile -t sounds < <(cd "$build/sfx" && ls)
check "holds every picture of gfx/" holds_all -rw-r--r-- gfx "${pictures[@]}"
check "holds every sound of sfx/" holds_all -rw-r--r-- sfx "${sounds[@]}"
check "holds the icon" holds -rw-r--r-- driftfang.png
check "holds the licence files" holds_all -rw-r--r-- "" LICENSE THIRD-PARTY.txt licenses/LGPL-2 \
    licenses/libSDL2-2.0.copyright licenses/libopenal.copyright

# Unpacked under a name with a space, as a player's Downloads folder may well be.
unpacked="$fresh/unpacked here"
mkdir -p "$unpacked"
tar -xzf "$tarball" -C "$unpacked"
top="$unpacked/$name"
check "the licence is the game's zlib licence" cmp -s "$source_dir/LICENSE" "$top/LICENSE"
names_licence() {  # library licence
    grep -A 3 "^$1 " "$top/THIRD-PARTY.txt" | grep -q "$2"
}
check "THIRD-PARTY.txt names SDL2 under the zlib licence" names_licence SDL2 "zlib licence"
check "THIRD-PARTY.txt names OpenAL Soft under the LGPL 2 or later" names_licence OpenAL "version 2 or"
check "THIRD-PARTY.txt says where OpenAL Soft's source is" \
    grep -q "lib/libopenal.so.1: Debian's libopenal1 .* source package openal-soft " "$top/THIRD-PARTY.txt"

# ---- the C library it needs, as the README states it ---------------------------------------------------

needed=$(find "$top" -type f \( -name driftfang -o -name '*.so*' \) -exec objdump -T {} + 2>/dev/null |
    grep -o 'GLIBC_[0-9.]*' | sed 's/^GLIBC_//' | sort -V | tail -n 1)
stated=$(sed -n 's/.*needs glibc \([0-9.]*[0-9]\) or newer.*/\1/p' "$source_dir/README.md" | head -n 1)
check "the README states the glibc the tarball needs (needs $needed, README says \"$stated\")" \
    [ -n "$needed" -a "$needed" = "$stated" ]

# ---- the system's SDL2 and OpenAL Soft hidden from the loader -------------------------------------------

: >"$fresh/empty"
hide_system_copy() {  # soname
    local path
    path=$(ldconfig -p | awk -v l="$1" '$1 == l && $NF ~ "^/" { print $NF; exit }')
    [ -n "$path" ] && mount --bind "$fresh/empty" "$(realpath "$path")"
}
for soname in $BUNDLED; do
    check "the system's $soname is hidden" hide_system_copy "$soname"
done
check "hidden: the build's own game finds neither library (the hiding works)" \
    bash -c "! ldd '$build/driftfang' 2>&1 | grep -q '^[[:space:]]*lib\(SDL2\|openal\).* => /'"
ldd "$top/bin/driftfang" >"$out/ldd.txt" 2>&1
bundled_copy() {  # soname
    grep -qF "$1 => $top/bin/../lib/$1 (" "$out/ldd.txt"
}
for soname in $BUNDLED; do
    check "ldd: $soname is the bundled copy in lib/" bundled_copy "$soname"
done
check "ldd: nothing is left unresolved" bash -c "! grep -q 'not found' '$out/ldd.txt'"

# ---- played from another folder --------------------------------------------------------------------------

x11_start_xvfb 1280x720x24 || exit 1
cd / || exit 1
x11_launch "$out/game" "$top/driftfang"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
check "the launcher opens the game's window" [ -n "$id" ]
[ -n "$id" ] || { tail -n 5 "$out/game.stderr"; finish; }
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
wait_title_bars "$out/title.png" "$ox" "$oy" 20 0
check "title: the orange bars along the top and bottom" [ $? -eq 0 ]
check "the game has loaded the bundled SDL2 and OpenAL Soft" \
    bash -c "grep -qF '$top/lib/libSDL2-2.0.so.0' /proc/$game_pid/maps && grep -qF '$top/lib/libopenal.so.1' /proc/$game_pid/maps"
x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
check "stderr: no warning, not even about missing folders ($(grep -c '' "$out/game.stderr") lines)" \
    [ ! -s "$out/game.stderr" ]

finish
