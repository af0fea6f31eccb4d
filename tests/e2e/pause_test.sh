#!/usr/bin/env bash
# Pause and mute in the real game: P on the title and in play holds the picture still (two
# screenshots a second apart are the same, with the pause band over them) and nothing is heard
# while paused; P again and the world moves on. M: the game plays on and nothing is heard; M again:
# heard. The sound is recorded by OpenAL Soft's wave writer, placed on the clock by the title's
# confirmation, the first sound of a run. Screenshots and the recording are kept in <output>/pause/.
#   pause_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/pause"
gfx="$rundir/gfx"

SILENT=0.002  # of full scale; the wave writer's dither stays near 0.00003
PANEL_REGIONS=("10,90,100,100" "1090,90,100,100" "1090,420,100,100")
BAND="1200x56+0+412"  # where the pause band lies, in window pixels

ox=0
oy=0
shots=0

finish() { finish_checks x11_cleanup "screenshots, logs and the recording in $out"; }

give_up() {  # reason
    echo "FAIL  $1: the test cannot go on"
    GAME_FAILURES=$((GAME_FAILURES + 1))
    [ -s "$out/game.stderr" ] && tail -n 5 "$out/game.stderr"
    finish
}

# Takes a screenshot and cuts the game's window out of it; SHOT is the window's picture.
window_shot() {  # name
    shots=$((shots + 1))
    printf -v SHOT '%s/%02d-%s.png' "$out" "$shots" "$1"
    x11_screenshot "$out/root.png" && convert "$out/root.png" -crop "1200x600+$ox+$oy" +repage "$SHOT"
}

# Two window pictures a second apart: SHOT_A and SHOT_B.
second_apart() {  # name
    window_shot "$1-a"
    SHOT_A=$SHOT
    sleep 1
    window_shot "$1-b"
    SHOT_B=$SHOT
}

differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# shellcheck disable=SC2317  # called through check
same_picture() {
    local n
    n=$(differing_pixels "$1" "$2")
    note "$n pixels differ"
    [ "$n" = 0 ]
}

# shellcheck disable=SC2317  # called through check
moving_picture() {
    local n
    n=$(differing_pixels "$1" "$2")
    note "$n pixels differ"
    is_true "$n + 0 > 0"
}

band_brightness() { convert "$1" -crop "$BAND" +repage -colorspace Gray -format '%[fx:mean]' info:; }

# shellcheck disable=SC2317  # called through check
band_over() {  # paused unpaused: the paused picture is much darker where the band lies
    local paused unpaused
    paused=$(band_brightness "$1")
    unpaused=$(band_brightness "$2")
    note "band brightness $paused paused, $unpaused going on"
    is_true "$paused < 0.6 * $unpaused"
}

screen() {  # command file args...
    python3 "$here/lib/screen.py" "$1" "$2" "$ox" "$oy" "${@:3}" >/dev/null
}

wait_for() {  # timeout command args...
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        x11_screenshot "$out/root.png" && screen "$1" "$out/root.png" "${@:2}" && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
x11_wave_recorder_config "$out/al.conf" "$out/sound.wav"

cd "$rundir" || exit 1
start_clock
DRIFTFANG_SEED=415 ALSOFT_DRIVERS=wave ALSOFT_CONF="$out/al.conf" x11_launch "$out/game" "$game"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
[ -n "$id" ] || give_up "the game's window did not appear"
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
x11_focus "$id"
wait_for 30 bars || give_up "the title did not show"

# ---- the title: its sparkles turn and the desert crawls, unless paused ---------------------------

second_apart title
check "title: the picture moves" moving_picture "$SHOT_A" "$SHOT_B"
press p
sleep 0.3
second_apart title-paused
check "title, P: two screenshots a second apart are the same" same_picture "$SHOT_A" "$SHOT_B"
title_paused=$SHOT_A
press p
sleep 0.3
second_apart title-going-on
check "title, P again: the picture moves again" moving_picture "$SHOT_A" "$SHOT_B"
check "title: the pause band was over the paused picture" band_over "$title_paused" "$SHOT_A"

press z
title_confirm_up=$PRESSED_UP
wait_for 15 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" || give_up "the instructions did not show"
sleep 0.5
press z
wait_for 15 icon "$gfx/tex_skull.png" 10 10 || give_up "play did not begin"

# ---- play: paused, going on, muted, heard --------------------------------------------------------

sleep 1
press x
first_shot_down=$PRESSED_DOWN
sleep 1.5
press p
paused_up=$PRESSED_UP
sleep 0.3
second_apart play-paused
check "play, P: two screenshots a second apart are the same" same_picture "$SHOT_A" "$SHOT_B"
play_paused=$SHOT_A
press x  # fires nothing: the game stands still, and the press is not kept for later
sleep 0.5
press p
going_on_down=$PRESSED_DOWN
sleep 0.3
second_apart play-going-on
check "play, P again: the world moves on" moving_picture "$SHOT_A" "$SHOT_B"
check "play: the pause band was over the paused picture" band_over "$play_paused" "$SHOT_A"

press m
muted_up=$PRESSED_UP
sleep 0.3
press x
muted_shot_down=$PRESSED_DOWN
sleep 0.5
second_apart play-muted
check "play, M: the game plays on" moving_picture "$SHOT_A" "$SHOT_B"
press m
unmuted_down=$PRESSED_DOWN
sleep 0.8
press x
heard_shot_down=$PRESSED_DOWN
sleep 1

x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
ended=$(clock)
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"

# ---- the recording ---------------------------------------------------------------------------------

level() { python3 "$here/lib/wav_level.py" "$@"; }
wav="$out/sound.wav"
info=$(level info "$wav") || give_up "the wave writer recorded nothing"
read -r _ _ recorded <<<"$info"
first=$(level onset "$wav" 0 "$SILENT")
[ "$first" != none ] || give_up "the title's confirmation was not heard"
opened=$(calc "$ended - $recorded")
check "sound: the first sound is the title's confirmation ($(calc "$opened + $first") s, Z up at $title_confirm_up s)" \
    is_true "$opened + $first >= $title_confirm_up - 0.35 && $opened + $first <= $title_confirm_up + 0.6"
lag=$(calc "$title_confirm_up - $first")
at() { calc "$1 - $lag"; }  # clock seconds to recording seconds

# shellcheck disable=SC2317  # called through check
quiet() {  # from to: clock seconds
    local peak
    read -r peak _ < <(level peaks "$wav" "$(at "$1")" "$(at "$2")")
    note "peak $peak from $1 to $2 s"
    is_true "$peak < $SILENT"
}

# shellcheck disable=SC2317  # called through check
heard_after() {  # clock-seconds within
    local onset
    onset=$(level onset "$wav" "$(calc "$(at "$1") - 0.05")" "$SILENT")
    note "first sound at $onset s of the recording, the key at $(at "$1") s"
    [ "$onset" != none ] && is_true "$onset <= $(at "$1") + $2"
}

check "sound: the light shot before the pause is heard" heard_after "$first_shot_down" 0.3
check "sound: nothing is heard while paused, X pressed included" \
    quiet "$(calc "$paused_up + 0.2")" "$(calc "$going_on_down - 0.05")"
check "sound: nothing is heard while muted, a light shot fired included ($muted_shot_down s)" \
    quiet "$(calc "$muted_up + 0.2")" "$(calc "$unmuted_down - 0.05")"
check "sound: the light shot after M again is heard" heard_after "$heard_shot_down" 0.3

finish
