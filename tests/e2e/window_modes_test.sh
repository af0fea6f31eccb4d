#!/usr/bin/env bash
# The whole picture on screens of other sizes, by the scaling rule: in fullscreen on a 1920 x 1080
# screen the 1200 x 600 picture fills 1920 x 960 at (0, 60) with black above and below, and F11
# gives back the 1x window; on a 1024 x 576 screen the window opens smaller and still shows every
# part of the picture, HUD included. Each picture is cut out of the screenshot where the rule puts
# it and sampled back to 1200 x 600 (kept in <output>/window_modes/), then read as the journey reads
# the 1x window. Under openbox on Xvfb.
#   window_modes_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/window_modes"
gfx="$rundir/gfx"
RESAMPLED=0.85  # of an icon's pixels in place after sampling down to the screen and back up

trap x11_cleanup EXIT
cd "$rundir" || exit 1

# The scaling rule: "X Y W H" of the picture in an area of AW x AH pixels.
picture_rect() {  # aw ah
    awk -v W="$1" -v H="$2" 'BEGIN {
        s = W / 1200; if (H / 600 < s) s = H / 600; k = int(s)
        if (s >= 1 && k / s >= 0.9) { w = 1200 * k; h = 600 * k }
        else if (W * 600 <= H * 1200) { w = W; h = int(W / 2) }
        else { w = 2 * H; h = H }
        printf "%d %d %d %d", int((W - w) / 2), int((H - h) / 2), w, h }'
}

# Screenshots the area AX,AY AW x AH (a window's inside or the screen) and writes the picture the
# rule puts there, sampled back to 1200 x 600, into OUT; PICTURE is left with its "X Y W H".
unscaled() {  # out ax ay aw ah
    local shot="$1.screen.png" x y w h
    PICTURE=$(picture_rect "$4" "$5")
    read -r x y w h <<<"$PICTURE"
    x11_screenshot "$shot" &&
        convert "$shot" -crop "${w}x$h+$(($2 + x))+$(($3 + y))" +repage -sample '1200x600!' "$1"
}

shots=0
# Until the screen command holds on the unscaled picture, up to TIMEOUT seconds; sets SHOT.
wait_unscaled() {  # name timeout "ax ay aw ah" command args...
    local deadline=$((SECONDS + $2)) area=$3
    shots=$((shots + 1))
    printf -v SHOT '%s/%02d-%s.png' "$out" "$shots" "$1"
    shift 3
    while :; do
        # shellcheck disable=SC2086  # the area is four numbers
        unscaled "$SHOT" $area && python3 "$here/lib/screen.py" "$1" "$SHOT" 0 0 "${@:2}" >/dev/null && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

on_picture() { python3 "$here/lib/screen.py" "$1" "$SHOT" 0 0 "${@:2}"; }

# The parts of the screen outside the picture are black.
letterbox_black() {  # screenshot sw sh
    local x y w h strip said status
    read -r x y w h <<<"$PICTURE"
    for strip in "0,0,$2,$y" "0,$((y + h)),$2,$(($3 - y - h))" "0,0,$x,$3" "$((x + w)),0,$(($2 - x - w)),$3"; do
        case $strip in *,0 | *,0,*) continue ;; esac
        said=$(python3 "$here/lib/screen.py" colour "$1" 0 0 0,0,0 0.99 "$strip")
        status=$?
        note "$strip: $said"
        [ "$status" -eq 0 ] || return 1
    done
}

wait_geometry() {  # id "x y w h"
    local deadline=$((SECONDS + 5))
    while [ "$(x11_window_geometry "$1")" != "$2" ]; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

hud_visible() {  # name
    check "$1: the crew skull at (10,10)" on_picture icon "$gfx/tex_skull.png" 10 10 "$RESAMPLED"
    check "$1: the candy at (220,10)" on_picture icon "$gfx/tex_candy_icon.png" 220 10 "$RESAMPLED"
    check "$1: the first loaded shot at (1126,10)" on_picture icon "$gfx/tex_pumpkin_icon.png" 1126 10 "$RESAMPLED"
}

start_game() {  # screen: sets ID, or fails
    x11_cleanup
    x11_start_xvfb "${1}x24" && x11_start_wm || return 1
    x11_launch "$out/game-$1" "$game"
    ID=$(x11_wait_window "$TITLE" 30 "$X11_PID")
    [ -n "$ID" ] || return 1
    x11_focus "$ID"
    sleep 0.5
}

to_play() {  # name area
    press z
    sleep 1.5
    press z
    wait_unscaled "$1-play" 10 "$2" icon "$gfx/tex_skull.png" 10 10 "$RESAMPLED"
}

quits() {
    xdotool key Escape
    x11_wait_exit "$X11_PID" 10
    check "$1: Escape quits with status 0 (got $?)" [ $? -eq 0 ]
}

# ---- fullscreen on 1920 x 1080 --------------------------------------------------------------------

if start_game 1920x1080; then
    window=$(x11_window_geometry "$ID")
    check "1920 x 1080 window: the title at 1x ($window)" wait_unscaled window-title 20 "$window" bars
    xdotool key F11
    check "F11: the window covers the screen" wait_geometry "$ID" "0 0 1920 1080"
    check "F11: the title fills the rule's rectangle" wait_unscaled fullscreen-title 10 "0 0 1920 1080" bars
    note "picture at $PICTURE"
    check "F11: black above and below the picture" letterbox_black "$SHOT.screen.png" 1920 1080
    to_play fullscreen "0 0 1920 1080"
    check "F11: play shows" [ $? -eq 0 ]
    hud_visible "fullscreen"
    xdotool key F11
    check "F11 again: the window as it was" wait_geometry "$ID" "$window"
    check "F11 again: the picture at 1x in the window" wait_unscaled window-play 10 "$window" icon \
        "$gfx/tex_skull.png" 10 10
    quits "1920 x 1080"
else
    check "1920 x 1080: the game's window appears" false
fi

# ---- a 1024 x 576 screen ---------------------------------------------------------------------------

if start_game 1024x576; then
    window=$(x11_window_geometry "$ID")
    note "window inside: $window"
    check "1024 x 576: the whole title shows, edge to edge" wait_unscaled small-title 20 "$window" bars
    to_play small "$window"
    check "1024 x 576: play shows" [ $? -eq 0 ]
    hud_visible "1024 x 576"
    quits "1024 x 576"
else
    check "1024 x 576: the game's window appears" false
fi

finish_checks x11_cleanup "screenshots in $out"
