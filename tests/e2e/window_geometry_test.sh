#!/usr/bin/env bash
# Where the window opens and how it goes fullscreen, under Xvfb with openbox as the window manager:
# 1200 x 600 inside a 1280 x 720 screen, the largest 2:1 window that fits (title bar and borders
# included) on a 1024 x 576 screen and for a size asked for that is too large; F11 and Alt+Enter
# cover the screen and give back the window as it was, without reaching the game as keys; a start
# in fullscreen; Escape quits from fullscreen. window_probe (built next to the game) stands in for
# the game where the config flags are set; the real game shows the small screen.
#   window_geometry_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/window_geometry"
probe="$rundir/window_probe"
PROBE_TITLE="Driftfang window probe"

trap x11_cleanup EXIT
cd "$rundir" || exit 1

SCREEN_W=0
SCREEN_H=0
screen_with_wm() {  # WxH
    x11_cleanup
    SCREEN_W=${1%x*}
    SCREEN_H=${1#*x}
    x11_start_xvfb "${1}x24" && x11_start_wm
}

# The window's inside and the frame around it both lie on the screen; sets WIN to "X Y W H".
inside_screen() {  # id
    local x y w h l r t b
    WIN=$(x11_window_geometry "$1")
    read -r x y w h <<<"$WIN"
    read -r l r t b <<<"$(x11_frame_extents "$1")"
    note "inside $w x $h at $x,$y; frame left $l right $r top $t bottom $b"
    ((x - l >= 0 && y - t >= 0 && x + w + r <= SCREEN_W && y + h + b <= SCREEN_H))
}

# Polls until the window's inside is "X Y W H" (or, with "WxH", that size anywhere), up to 5 s.
wait_geometry() {  # id want
    local deadline=$((SECONDS + 5)) x y w h
    while :; do
        WIN=$(x11_window_geometry "$1")
        read -r x y w h <<<"$WIN"
        [ "$WIN" = "$2" ] || [ "${w}x$h" = "$2" ] && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

fullscreen_says() {  # stdout yes|no
    local deadline=$((SECONDS + 5))
    while [ "$(grep '^fullscreen: ' "$1" | tail -n 1)" != "fullscreen: $2" ]; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}

no_game_keys() { ! grep '^keys: ' "$1" | grep -qv '^keys: -$'; }

launch_window() {  # name title program args...
    local name=$1 title=$2
    shift 2
    x11_launch "$out/$name" "$@"
    ID=$(x11_wait_window "$title" 30 "$X11_PID")
    [ -n "$ID" ] || return 1
    x11_focus "$ID"
    sleep 0.5  # the window manager has framed it and the program has seen its borders
}

# Each toggle covers the screen, then gives the window back where and as large as it was.
toggles() {  # name stdout keys...
    local name=$1 stdout=$2 keys before
    shift 2
    for keys in "$@"; do
        before=$WIN
        xdotool key "$keys"
        wait_geometry "$ID" "0 0 $SCREEN_W $SCREEN_H"
        check "$name: $keys covers the screen (inside $WIN)" [ "$WIN" = "0 0 $SCREEN_W $SCREEN_H" ]
        [ -n "$stdout" ] && check "$name: $keys: fullscreen" fullscreen_says "$stdout" yes
        xdotool key "$keys"
        wait_geometry "$ID" "$before"
        check "$name: $keys again gives the window back (inside $WIN, before $before)" [ "$WIN" = "$before" ]
        [ -n "$stdout" ] && check "$name: $keys again: no fullscreen" fullscreen_says "$stdout" no
    done
}

quits() {  # name
    xdotool key Escape
    x11_wait_exit "$X11_PID" 10
    check "$1: Escape quits with status 0 (got $?)" [ $? -eq 0 ]
}

# ---- a screen that holds the window ----------------------------------------------------------------

screen_with_wm 1280x720 || exit 1
if launch_window probe "$PROBE_TITLE" "$probe"; then
    check "1280 x 720: the window opens at 1200 x 600" wait_geometry "$ID" 1200x600
    check "1280 x 720: the window and its frame lie on the screen" inside_screen "$ID"
    toggles "1280 x 720" "$out/probe.stdout" F11 alt+Return
    check "F11 and Alt+Enter never reach the game as keys" no_game_keys "$out/probe.stdout"
    xdotool key F11
    wait_geometry "$ID" "0 0 $SCREEN_W $SCREEN_H"
    quits "fullscreen"
else
    check "1280 x 720: the probe's window appears" false
fi

if launch_window probe-fullscreen "$PROBE_TITLE" "$probe" --fullscreen; then
    check "started in fullscreen: the screen is covered" wait_geometry "$ID" "0 0 $SCREEN_W $SCREEN_H"
    check "started in fullscreen: it says so" fullscreen_says "$out/probe-fullscreen.stdout" yes
    xdotool key F11
    check "started in fullscreen: F11 gives a 1200 x 600 window" wait_geometry "$ID" 1200x600
    check "started in fullscreen: after F11 the window and its frame lie on the screen" inside_screen "$ID"
    quits "started in fullscreen"
else
    check "started in fullscreen: the probe's window appears" false
fi

if launch_window probe-large "$PROBE_TITLE" "$probe" --size 1600x800; then
    read -r l r t b <<<"$(x11_frame_extents "$ID")"
    want_w=$((SCREEN_W - l - r))
    check "1600 x 800 asked for: the widest 2:1 window that fits, $want_w x $((want_w / 2))" \
        wait_geometry "$ID" "${want_w}x$((want_w / 2))"
    check "1600 x 800 asked for: the window and its frame lie on the screen" inside_screen "$ID"
    quits "1600 x 800 asked for"
else
    check "1600 x 800 asked for: the probe's window appears" false
fi

# ---- a small screen: the real game -------------------------------------------------------------------

screen_with_wm 1024x576 || exit 1
if launch_window game "$TITLE" "$game"; then
    read -r l r t b <<<"$(x11_frame_extents "$ID")"
    want_w=$(((SCREEN_H - t - b) * 2 < SCREEN_W - l - r ? (SCREEN_H - t - b) * 2 : SCREEN_W - l - r))
    check "1024 x 576: the game's window is the largest 2:1 that fits, $want_w x $((want_w / 2))" \
        wait_geometry "$ID" "${want_w}x$((want_w / 2))"
    check "1024 x 576: the window and its frame lie on the screen" inside_screen "$ID"
    toggles "1024 x 576" "" F11
    sleep 1
    check "1024 x 576: the game still runs" kill -0 "$X11_PID"
    quits "1024 x 576"
else
    check "1024 x 576: the game's window appears" false
fi

# ---- no window manager: nothing around the window -----------------------------------------------------

x11_cleanup
x11_start_xvfb 1024x576x24 || exit 1
SCREEN_W=1024
SCREEN_H=576
if launch_window game-bare "$TITLE" "$game"; then
    check "1024 x 576 without a window manager: 1024 x 512 in the middle" wait_geometry "$ID" "0 32 1024 512"
    quits "1024 x 576 without a window manager"
else
    check "1024 x 576 without a window manager: the game's window appears" false
fi

finish_checks x11_cleanup "the probe's output in $out"
