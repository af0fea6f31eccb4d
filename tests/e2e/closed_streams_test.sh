#!/usr/bin/env bash
# The game started with standard input, output or error closed, each alone and in every
# combination, as a launcher or a service manager may start it. Each closed descriptor must be
# /dev/null in the running game, never the X connection or another file it opened; the game must
# go into play, where enemy ships spawn, keep its picture moving, answer G with the game-over panel and end with status 0
# on Escape. Where standard output is open it holds the spawn lines; where standard error is open
# it stays empty (no X protocol error, no lost display).
#   closed_streams_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/closed_streams"
gfx="$rundir/gfx"
PANEL_REGIONS=("10,90,100,100" "1090,420,100,100")
ROWS=("0" "1" "2" "0 1" "0 2" "1 2" "0 1 2")

ox=0
oy=0
wait_screen() {  # file timeout command args...
    local file=$1 deadline=$((SECONDS + $2))
    shift 2
    until x11_screenshot "$file" && python3 "$here/lib/screen.py" "$1" "$file" "$ox" "$oy" "${@:2}" >/dev/null; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# Every descriptor of CLOSED is /dev/null in the running game.
closed_ones_on_null() {  # pid closed
    local fd target ok=0
    for fd in $2; do
        target=$(readlink "/proc/$1/fd/$fd")
        [ "$target" = /dev/null ] || { note "descriptor $fd is \"$target\""; ok=1; }
    done
    return $ok
}

no_enemies() { ! python3 "$here/lib/screen.py" enemies "$1" "$ox" "$oy" 500 >/dev/null; }

# Two screenshots a third of a second apart differ inside the window.
picture_moves() {  # prefix
    local differing
    x11_screenshot "$1-a.png" && sleep 0.3 && x11_screenshot "$1-b.png" || return 1
    differing=$(compare -metric AE -crop "1200x600+$ox+$oy" "$1-a.png" "$1-b.png" null: 2>&1 | cut -d' ' -f1)
    note "$differing pixels changed in 0.3 s"
    [ "${differing%.*}" -gt 100 ] 2>/dev/null
}

play_row() {  # closed
    local closed=$1 tag=${1// /-} prefix id rc
    prefix="$out/closed-$tag"
    echo "---- closed: $closed"
    rm -f "$prefix.stdout" "$prefix.stderr"
    x11_launch_closed "$closed" "$prefix" "$game"
    local pid=$X11_PID
    id=$(x11_wait_window "$TITLE" 30 "$pid")
    check "[$closed] the window appears" [ -n "$id" ]
    [ -n "$id" ] || { x11_stop "$pid"; return; }
    read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    check "[$closed] each closed descriptor is /dev/null in the game" closed_ones_on_null "$pid" "$closed"
    x11_focus "$id"
    check "[$closed] title" wait_screen "$prefix-title.png" 20 bars
    check "[$closed] title: no enemy ship yet" no_enemies "$prefix-title.png"
    press z
    check "[$closed] instructions" wait_screen "$prefix-instructions.png" 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
    press z
    check "[$closed] play" wait_screen "$prefix-play.png" 10 icon "$gfx/tex_skull.png" 10 10
    check "[$closed] enemies spawn and sail" wait_screen "$prefix-enemies.png" 10 enemies 500
    if [[ " $closed " != *" 1 "* ]]; then
        check "[$closed] spawn lines on standard output" wait_spawn_lines "$prefix.stdout" 0 10
        check "[$closed] standard output holds only spawn lines" only_spawn_lines "$prefix.stdout"
    fi
    check "[$closed] the picture keeps moving during play" picture_moves "$prefix-moving"
    press g
    check "[$closed] G: the game-over panel" wait_screen "$prefix-game-over.png" 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
    press Escape
    x11_wait_exit "$pid" 10
    rc=$?
    check "[$closed] Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
    x11_stop "$pid"
    if [[ " $closed " != *" 2 "* ]]; then
        check "[$closed] standard error stays empty ($(grep -c '' "$prefix.stderr") lines)" [ ! -s "$prefix.stderr" ]
    fi
}

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
cd "$rundir" || exit 1
start_clock
for row in "${ROWS[@]}"; do play_row "$row"; done
finish_checks x11_cleanup "screenshots and logs in $out"
