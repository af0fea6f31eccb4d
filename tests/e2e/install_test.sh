#!/usr/bin/env bash
# The game as a player installs it: `cmake --install` into a temporary DESTDIR, then the installed
# launcher started from / (where there is no gfx/ or sfx/) under Xvfb. The layout must be complete,
# the desktop entry must name the launcher and the icon, the title must show with its bars, the
# window must carry the installed icon, and Escape must end it with status 0. A second install
# under another prefix, started through a symbolic link, must find its data as well.
#   install_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/install"
build=$rundir

ICON_SIZES="16 32 48 64 128 256"

stage=$(mktemp -d)
cleanup() {
    x11_cleanup
    rm -rf "$stage"
}
trap cleanup EXIT

finish() { finish_checks cleanup "screenshots and logs in $out"; }

install_into() {  # destdir prefix log
    DESTDIR="$1" cmake --install "$build" --prefix "$2" >"$3" 2>&1
}

same_files() {  # folder folder
    diff -r "$1" "$2" >/dev/null
}

picture_size() { identify -format "%wx%h" "$1" 2>/dev/null; }

icons_at_every_size() {  # hicolor folder
    local size got ok=0
    for size in $ICON_SIZES; do
        got=$(picture_size "$1/${size}x$size/apps/driftfang.png")
        [ "$got" = "${size}x$size" ] || { note "${size}x$size icon: got \"$got\""; ok=1; }
    done
    return $ok
}

desktop_key() { sed -n "s/^$2=//p" "$1" | head -n 1; }  # file key

# ---- the installed layout ----------------------------------------------------------------------------

root="$stage/root"
install_into "$root" /usr "$out/install.log"
check "cmake --install with DESTDIR and prefix /usr succeeds" [ $? -eq 0 ]
usr="$root/usr"
check "the launcher is an executable bin/driftfang" [ -x "$usr/bin/driftfang" ]
check "the game binary is installed in libexec/driftfang" [ -x "$usr/libexec/driftfang/driftfang" ]
check "share/driftfang/gfx holds the build's pictures" same_files "$build/gfx" "$usr/share/driftfang/gfx"
check "share/driftfang/sfx holds the build's sounds" same_files "$build/sfx" "$usr/share/driftfang/sfx"
check "hicolor icons at $ICON_SIZES" icons_at_every_size "$usr/share/icons/hicolor"
check "the window icon is the 64 x 64 desktop icon" \
    cmp -s "$usr/share/driftfang/gfx/icon.png" "$usr/share/icons/hicolor/64x64/apps/driftfang.png"
desktop="$usr/share/applications/driftfang.desktop"
check "a desktop entry in share/applications" [ -f "$desktop" ]
check "desktop entry: Exec names the launcher" [ "$(desktop_key "$desktop" Exec)" = driftfang ]
check "desktop entry: Icon names the installed icons" [ "$(desktop_key "$desktop" Icon)" = driftfang ]
check "desktop entry: in the Game category" grep -q '^Categories=\(.*;\)\?Game;' "$desktop"
check "desktop entry: desktop-file-validate finds nothing" desktop-file-validate "$desktop"

# ---- another prefix, reached through a symbolic link, with no display --------------------------------

# Without a display the game stops at once with one line of its own; a launcher that lost its way
# would add its own complaint or the game's line about missing folders.
other="$stage/other"
install_into "$other" /opt/driftfang "$out/install-opt.log"
check "cmake --install with prefix /opt/driftfang succeeds" [ $? -eq 0 ]
mkdir -p "$stage/links"
ln -s "$other/opt/driftfang/bin/driftfang" "$stage/links/driftfang"
(cd / && unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER && exec timeout 20 "$stage/links/driftfang") \
    >"$out/linked.stdout" 2>"$out/linked.stderr"
rc=$?
check "through a link: the game itself runs (no display, status 1, got $rc)" [ "$rc" -eq 1 ]
only_line_naming() { [ "$(grep -c '' "$1")" -eq 1 ] && grep -q "$2" "$1"; }  # file text
check "through a link: only the game's no-display line on stderr" \
    only_line_naming "$out/linked.stderr" "cannot open window"

# ---- the installed game in a window ------------------------------------------------------------------

x11_start_xvfb 1280x720x24 || exit 1
cd / || exit 1
x11_launch "$out/game" "$usr/bin/driftfang"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
check "the launcher opens the game's window" [ -n "$id" ]
[ -n "$id" ] || { tail -n 5 "$out/game.stderr"; finish; }
read -r ox oy _ <<<"$(x11_window_geometry "$id")"

wait_title_bars "$out/title.png" "$ox" "$oy" 20 0
check "title: the orange bars along the top and bottom" [ $? -eq 0 ]
xprop -id "$id" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$out/wm_icon.txt" 2>&1
python3 "$here/lib/wm_icon.py" "$usr/share/icons/hicolor/64x64/apps/driftfang.png" <"$out/wm_icon.txt" \
    >"$out/wm_icon.said"
rc=$?
check "window icon: _NET_WM_ICON holds the installed 64 x 64 icon ($(cat "$out/wm_icon.said"))" [ "$rc" -eq 0 ]

x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
check "stderr: no warning, not even about missing folders ($(grep -c '' "$out/game.stderr") lines)" [ ! -s "$out/game.stderr" ]

finish
