#!/usr/bin/env bash
# Letters by the letter printed on the key, the other keys by their place, on US, German and French
# layouts (setxkbmap under Xvfb; xdotool presses the key that gives each letter in the layout set).
# window_probe (built next to the game) reports the game keys held for each key pressed; then the
# real game is played on the German and French layouts: the key printed Z confirms the title and the
# instructions and fires, and the key printed X fires (a loaded shot leaves the HUD).
# The programs start on the US layout and the player switches while they run: SDL then reports the
# keys' places as they are on a US keyboard (as it always does on Wayland and Windows), and only the
# printed letter tells Z from Y. One probe also starts on the German layout, where SDL on X11 moves
# the letters' places itself.
#   keyboard_layout_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/keyboard_layout"
probe="$rundir/window_probe"
gfx="$rundir/gfx"

# xdotool's name of a key, and the game key it must hold on every layout. On the German layout
# Z and Y trade places, on the French one A and Q, Z and W, and M sits right of L.
KEYS=("z Z" "x X" "g G" "p P" "m M" "y Y" "a A" "q Q" "w W"
    "Left LEFT" "Right RIGHT" "Up UP" "Down DOWN" "Return ENTER" "space SPACE")

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
cd "$rundir" || exit 1

last_keys() { grep '^keys: ' "$1" | tail -n 1; }

# Polls the probe's output until its last key line reads WANT, up to two seconds.
wait_keys() {  # stdout want
    local deadline=$((SECONDS + 2))
    while [ "$(last_keys "$1")" != "keys: $2" ]; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.02
    done
}

# Starts the program on the US layout (or START) and switches to LAYOUT once its window shows; sets
# WINDOW_ID, empty when no window came.
start_then_switch() {  # layout start out title program
    setxkbmap -layout "$2"
    x11_launch "$3" "$5"
    WINDOW_ID=$(x11_wait_window "$4" 30 "$X11_PID")
    [ -n "$WINDOW_ID" ] || return 0
    x11_focus "$WINDOW_ID"
    [ "$1" = "$2" ] && return 0
    setxkbmap -layout "$1" || check "setxkbmap -layout $1" false
    sleep 0.2  # the program sees the new keymap before any key of it
}

probe_layout() {  # layout [start layout]
    local layout=$1 start=${2:-us} entry name want got
    layout_out="$out/probe-$layout-from-$start"
    start_then_switch "$layout" "$start" "$layout_out" "Driftfang window probe" "$probe"
    if [ -z "$WINDOW_ID" ]; then
        check "$layout: the probe's window appears" false
        return
    fi
    wait_keys "$layout_out.stdout" -
    for entry in "${KEYS[@]}"; do
        read -r name want <<<"$entry"
        xdotool keydown "$name"
        wait_keys "$layout_out.stdout" "$want"
        got=$(last_keys "$layout_out.stdout")
        xdotool keyup "$name"
        check "$layout (started on $start): the key giving '$name' holds $want (${got:-nothing})" \
            [ "$got" = "keys: $want" ]
        wait_keys "$layout_out.stdout" - || check "$layout: '$name' let go" false
    done
    xdotool key Escape
    x11_wait_exit "$X11_PID" 5
    check "$layout (started on $start): Escape ends the probe with status 0 (got $?)" [ $? -eq 0 ]
}

# The HUD's loaded shots are pumpkins from x 1126 leftwards, 32 apart: the Nth shows while at
# least N are loaded.
loaded_icon() {  # shot ox oy n
    python3 "$here/lib/screen.py" icon "$1" "$2" "$3" "$gfx/tex_pumpkin_icon.png" $((1126 - 32 * ($4 - 1))) 10 >/dev/null
}

# Takes screenshots into SHOT until a full rack of 10 shows, up to TIMEOUT seconds.
wait_full_rack() {  # shot ox oy timeout
    local deadline=$((SECONDS + $4))
    while :; do
        x11_screenshot "$1" && loaded_icon "$1" "$2" "$3" 10 && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

# A shot fired from a full rack leaves 9 loaded for 61 frames, until the next one is loaded.
fires() {  # layout key ox oy
    local shot="$out/$1-fire-$2.png"
    wait_full_rack "$shot" "$3" "$4" 12 || return 1
    press "$2" 0.1
    x11_screenshot "$shot" && ! loaded_icon "$shot" "$3" "$4" 10 && loaded_icon "$shot" "$3" "$4" 9
}

wait_hud() {  # shot ox oy
    local deadline=$((SECONDS + 10))
    while :; do
        x11_screenshot "$1" && python3 "$here/lib/screen.py" icon "$1" "$2" "$3" "$gfx/tex_skull.png" 10 10 >/dev/null &&
            return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

play_layout() {  # layout
    local layout=$1 id ox oy shot="$out/$1-game.png"
    start_clock
    start_then_switch "$layout" us "$out/game-$layout" "$TITLE" "$game"
    id=$WINDOW_ID
    if [ -z "$id" ]; then
        check "$layout: the game's window appears" false
        return
    fi
    read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    check "$layout: the title shows" wait_title_bars "$shot" "$ox" "$oy" 20 0
    press y
    sleep 1
    check "$layout: the key printed Y leaves the title as it is" wait_title_bars "$shot" "$ox" "$oy" 0 0
    press z
    check "$layout: the key printed Z confirms the title" wait_title_bars "$shot" "$ox" "$oy" 10 1
    sleep 0.5
    press z
    check "$layout: the key printed Z confirms the instructions: the HUD shows" wait_hud "$shot" "$ox" "$oy"
    check "$layout: the key printed Z fires" fires "$layout" z "$ox" "$oy"
    check "$layout: the key printed X fires" fires "$layout" x "$ox" "$oy"
    xdotool key Escape
    x11_wait_exit "$X11_PID" 10
    check "$layout: Escape ends the game with status 0 (got $?)" [ $? -eq 0 ]
}

for layout in us de fr; do probe_layout "$layout"; done
probe_layout de de
for layout in de fr; do play_layout "$layout"; done

finish_checks x11_cleanup "screenshots and the probe's output in $out"
