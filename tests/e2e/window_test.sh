#!/usr/bin/env bash
# The real window under Xvfb. Without a display the game must stop at once with status 1 and one
# line on stderr. With one, its window is 1200 x 600 and titled "QX-415 - Driftfang", it draws,
# Escape ends it with status 0, and it prints nothing. The test picture (window_pattern, built next
# to the game) is then read back pixel by pixel from a screenshot: texture wrap-around, mirroring,
# rotation, the camera, blending, text, and the game keys while they are held.
#   window_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/window"
pattern="$rundir/window_pattern"

one_line_naming() {  # file text
    [ "$(wc -l <"$1")" -eq 1 ] && grep -q "$2" "$1"
}

is_empty() { [ ! -s "$1" ]; }

trap x11_cleanup EXIT

# ---- no display ----------------------------------------------------------------------------------

no_display_case() {  # name display-or-empty
    local name=$1 display=$2 rc
    (
        unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
        [ -n "$display" ] && export DISPLAY="$display"
        cd "$rundir" && exec timeout 20 "$game"
    ) >"$out/$name.stdout" 2>"$out/$name.stderr"
    rc=$?
    check "$name: exit status 1 (got $rc)" [ "$rc" -eq 1 ]
    check "$name: one line on stderr naming the cause" one_line_naming "$out/$name.stderr" "cannot open window"
    check "$name: nothing on stdout" is_empty "$out/$name.stdout"
}

no_display_case no-display ""
no_display_case dead-display "$(x11_unused_display)"

x11_start_xvfb 1280x720x24 || exit 1

# ---- the game's window ---------------------------------------------------------------------------

window_origin=""

check_window() {  # name id
    local name=$1 id=$2 geometry
    check "$name: title is exactly \"$TITLE\"" [ "$(x11_window_title "$id")" = "$TITLE" ]
    geometry=$(x11_window_geometry "$id")
    check "$name: inside is 1200 x 600 (got ${geometry#* * })" [ "${geometry#* * }" = "1200 600" ]
    window_origin=${geometry% * *}
}

colours_in_window() {  # screenshot
    local x=${window_origin% *} y=${window_origin#* }
    convert "$1" -crop "1200x600+$x+$y" +repage -unique-colors -format "%w" info:
}

# The game's first frames come after its assets load; wait for a drawn frame, not a blank window.
wait_for_drawn_frame() {  # screenshot timeout
    local deadline=$((SECONDS + $2))
    while :; do
        x11_screenshot "$1" && [ "$(colours_in_window "$1")" -gt 16 ] && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.3
    done
}

close_with_escape() {  # name pid id
    local rc
    x11_focus "$3"
    x11_key_tap Escape 0.1
    x11_wait_exit "$2" 10
    rc=$?
    check "$1: Escape ends it with status 0 (got $rc)" [ "$rc" -eq 0 ]
}

cd "$rundir" || exit 1
x11_launch "$out/game" "$game"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
if [ -z "$id" ]; then
    check "game: window appears" false
    tail -n 5 "$out/game.stderr"
else
    check_window game "$id"
    check "game: draws a frame" wait_for_drawn_frame "$out/game.png" 20
    close_with_escape game "$game_pid" "$id"
    check "game: nothing on stdout" is_empty "$out/game.stdout"
fi
x11_stop "$game_pid"

# ---- the test picture ----------------------------------------------------------------------------

# x y colour tolerance what; window coordinates.
PIXELS=$(cat <<'EOF'
30 30 255,0,0 0 source window: plain copy, texel 0
50 30 0,255,0 0 source window: plain copy, texel 1
90 30 255,255,255 0 source window: plain copy, texel 3
130 30 255,255,255 0 negative source width mirrors: texel 3 first
190 30 255,0,0 0 negative source width mirrors: texel 0 last
230 30 0,0,255 0 source past the right edge wraps: B
250 30 255,255,255 0 source past the right edge wraps: W
270 30 255,0,0 0 source past the right edge wraps: R
290 30 0,255,0 0 source past the right edge wraps: G
330 30 255,255,255 0 negative source x wraps: W first
350 30 255,0,0 0 negative source x wraps: then R
470 30 255,255,255 0 source twice the texture: first W
510 30 0,255,0 0 source twice the texture: second G
570 30 255,0,0 0 source twice the texture: second R
610 30 0,255,0 0 mirrored and wrapped: G
650 30 255,255,255 0 mirrored and wrapped: W
90 110 255,0,0 0 rotation 90 about (0,0): first texel left of and below dest
90 130 0,255,0 0 rotation 90 about (0,0): second texel below it
110 110 40,40,40 0 rotation 90 about (0,0): nothing where the unrotated quad would be
190 120 0,255,0 0 rotation 180 about the centre: second texel on the left
210 120 255,0,0 0 rotation 180 about the centre: first texel on the right
270 110 0,255,0 0 negative source height flips: bottom texel on top
270 130 255,0,0 0 negative source height flips: top texel below
330 110 255,0,0 0 negative dest size counts as positive: first texel
350 110 0,255,0 0 negative dest size counts as positive: second texel
420 110 40,40,40 0 texture id 0 draws nothing
470 110 0,0,255 0 UpdateTexture replaced the pixels: first
490 110 255,255,0 0 UpdateTexture replaced the pixels: second
530 110 255,128,0 0 tint multiplies the texel
893 73 255,0,0 0 rotation 30 clockwise: top-left texel
927 93 0,255,0 0 rotation 30 clockwise: top-right texel
873 107 0,0,255 0 rotation 30 clockwise: bottom-left texel
907 127 255,255,255 0 rotation 30 clockwise: bottom-right texel
690 170 255,0,0 0 camera (zoom 2, rotation 90): rectangle
710 160 40,40,40 0 camera: nothing where the untransformed rectangle would be
650 160 255,0,0 0 camera: texture, first texel
650 180 0,255,0 0 camera: texture, second texel
770 160 255,255,255 0 EndMode2D: back to window coordinates
70 200 255,0,0 2 gradient: top colour at the top
70 250 127,0,127 4 gradient: halfway between
70 299 0,0,255 2 gradient: bottom colour at the bottom
175 225 128,128,128 1 Fade(BLACK, 0.5) over white
200 220 40,40,40 0 a rectangle with one negative side is culled
280 230 255,255,255 0 a rectangle with both sides negative is drawn up and left
410 215 255,255,255 0 text: a glyph
515 215 40,40,40 0 text: a space is not drawn
541 215 255,255,0 0 text: the glyph after the space
50 500 0,113,255 0 colour bar 0
650 500 120,113,135 0 colour bar 6
1150 500 220,113,35 0 colour bar 11
19 340 40,40,40 0 rectangle edges: left of the first key square
20 340 255,0,0 0 rectangle edges: its top-left pixel
39 359 255,0,0 0 rectangle edges: its bottom-right pixel
40 360 40,40,40 0 rectangle edges: past its bottom-right corner
EOF
)

# Key squares, left to right: Z X G Up Down Left Right Space Enter.
KEY_NAMES=(z x g Up Down Left Right space Return)

screen_pixel() {  # screenshot x y
    local x=${window_origin% *} y=${window_origin#* }
    x11_pixel "$1" $(($2 + x)) $(($3 + y))
}

check_pixels() {  # screenshot
    local x y colour tolerance what got
    while read -r x y colour tolerance what; do
        got=$(screen_pixel "$1" "$x" "$y")
        check "pattern: $what ($x,$y) $colour, got $got" x11_colour_near "$got" "$colour" "$tolerance"
    done <<<"$PIXELS"
}

wait_window_pixel() {  # screenshot x y colour timeout
    local x=${window_origin% *} y=${window_origin#* }
    x11_wait_pixel "$1" $(($2 + x)) $(($3 + y)) "$4" "$5"
}

check_keys() {  # screenshot, then the indices held
    local shot=$1 i expected got
    shift
    for i in "${!KEY_NAMES[@]}"; do
        expected="255,0,0"
        [[ " $* " == *" $i "* ]] && expected="0,255,0"
        got=$(screen_pixel "$shot" $((30 + 40 * i)) 350)
        check "pattern: key ${KEY_NAMES[$i]} square $expected, got $got" x11_colour_near "$got" "$expected" 0
    done
}

check_pace() {  # stdout of the pattern
    awk '/^frames/ { if ($4 > 0) { fps = $2 / $4; print "      " $2 " frames in " $4 " s: " fps " per second";
                     exit !(fps >= 50 && fps <= 62) } } END { if (!fps) exit 1 }' "$1"
}

x11_launch "$out/pattern" "$pattern"
pattern_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$pattern_pid")
if [ -z "$id" ]; then
    check "pattern: window appears" false
    tail -n 5 "$out/pattern.stderr"
else
    check_window pattern "$id"
    if wait_window_pixel "$out/pattern.png" 50 500 0,113,255 15; then
        check_pixels "$out/pattern.png"
        check_keys "$out/pattern.png"
        x11_focus "$id"
        x11_key_down z
        x11_key_down Left
        wait_window_pixel "$out/pattern-keys.png" 30 350 0,255,0 5
        wait_window_pixel "$out/pattern-keys.png" 230 350 0,255,0 5
        check_keys "$out/pattern-keys.png" 0 5
        x11_key_up z
        x11_key_up Left
        wait_window_pixel "$out/pattern-released.png" 30 350 255,0,0 5
        wait_window_pixel "$out/pattern-released.png" 230 350 255,0,0 5
        check_keys "$out/pattern-released.png"
    else
        check "pattern: the picture shows within 15 s" false
    fi
    close_with_escape pattern "$pattern_pid" "$id"
    check "pattern: 60 frames per second" check_pace "$out/pattern.stdout"
fi

finish_checks x11_cleanup "screenshots and logs in $out"
