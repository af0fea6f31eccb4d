#!/usr/bin/env bash
# A whole run of the real game in a real window: title, instructions, play, game over, title, a
# second game straight into play, Escape. Keys go in through xdotool, every screen is judged from a
# screenshot (kept in <output>/journey/), standard output must hold only enemy spawn lines, and the
# sound is recorded by OpenAL Soft's wave writer and measured around each confirmation and shot.
#   journey_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/journey"
gfx="$rundir/gfx"

# A fixed seed, so that a failed run can be looked into from the same start. It does not fix the
# game: the player's ship leaves wake on the title and instructions screens, one random draw per
# puff, for as many frames as the key presses take in real time, so the enemies still differ from
# run to run and the sailing below still retries.
export DRIFTFANG_SEED=${DRIFTFANG_SEED:-415}

SILENT=0.002  # of full scale; the wave writer's dither stays near 0.00003

# Regions clear of every panel text, in window pixels (x,y,w,h): the left and right edges and a
# patch right of the centre.
PANEL_REGIONS=("10,90,100,100" "1090,90,100,100" "10,250,100,100" "1090,250,100,100"
    "10,420,100,100" "1090,420,100,100" "900,160,100,100")
# Where the HUD draws its skull, candy and first shot icons.
HUD_REGIONS=("10,10,64,64" "220,10,64,64" "1126,10,32,32")

ox=0
oy=0
shots=0

next_shot() {  # name: sets SHOT to the path of the next numbered screenshot
    shots=$((shots + 1))
    printf -v SHOT '%s/%02d-%s.png' "$out" "$shots" "$1"
}

screen() {  # command file args...
    python3 "$here/lib/screen.py" "$1" "$2" "$ox" "$oy" "${@:3}"
}

# Takes screenshots into one numbered file until the screen command holds, up to TIMEOUT seconds;
# what the command said about the last picture is left in SAID, the picture's path in SHOT.
wait_screen() {  # name timeout command args...
    local name=$1 timeout=$2 deadline
    shift 2
    next_shot "$name"
    deadline=$((SECONDS + timeout))
    while :; do
        x11_screenshot "$SHOT" && SAID=$(screen "$1" "$SHOT" "${@:2}") && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# One screenshot, judged once.
look() {  # name command args...
    next_shot "$1"
    x11_screenshot "$SHOT" || return 1
    SAID=$(screen "$2" "$SHOT" "${@:3}")
}

show_said() { [ -n "${SAID:-}" ] && printf '%s\n' "$SAID" | sed 's/^/      /'; }

finish() { finish_checks x11_cleanup "screenshots, logs and the recording in $out"; }

give_up() {  # reason
    echo "FAIL  $1: the journey cannot go on"
    GAME_FAILURES=$((GAME_FAILURES + 1))
    [ -s "$out/game.stderr" ] && tail -n 5 "$out/game.stderr"
    finish
}

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1

x11_wave_recorder_config "$out/al.conf" "$out/sound.wav"

cd "$rundir" || exit 1
start_clock
ALSOFT_DRIVERS=wave ALSOFT_CONF="$out/al.conf" x11_launch "$out/game" "$game"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
[ -n "$id" ] || give_up "the game's window did not appear"
geometry=$(x11_window_geometry "$id")
read -r ox oy _ <<<"$geometry"
note "window at $ox,$oy"
x11_focus "$id"

# ---- first game: title, instructions, play ----------------------------------------------------

# A check the rest of the journey depends on: when it fails, there is nothing more to see.
must() {  # description status
    check "$1" [ "$2" -eq 0 ]
    [ "$2" -eq 0 ] || { show_said; give_up "$1"; }
}

wait_screen title 30 bars
must "title: orange bars along the top and bottom edges" $?
show_said
look title-no-panel nopanel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
check "title: no panel pattern" [ $? -eq 0 ]
sleep 1.5  # a quiet title, for the recording

press z
title_confirm_up=$PRESSED_UP
look title-fade bars
check "title: still shown while it fades out after Z" [ $? -eq 0 ]
wait_screen instructions 15 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
rc=$?
must "instructions: the panel pattern covers the window ($(calc "$(clock) - $title_confirm_up") s after Z)" \
    $rc
look instructions-no-bars bars
check "instructions: the title's bars are gone" [ $? -ne 0 ]
sleep 1.2  # a quiet instructions screen, for the recording

press z
instructions_confirm_up=$PRESSED_UP
look instructions-hold panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
check "instructions: the panel stays during the hold after Z" [ $? -eq 0 ]
wait_screen play 15 icon "$gfx/tex_skull.png" 10 10
rc=$?
must "play: HUD skull at (10,10) ($(calc "$(clock) - $instructions_confirm_up") s after Z)" $rc
show_said
play_shot=$SHOT
SAID=$(screen icon "$play_shot" "$gfx/tex_candy_icon.png" 220 10)
check "play: HUD candy at (220,10)" [ $? -eq 0 ]
show_said
for i in 0 1 2 3; do
    x=$((1126 - 32 * i))
    SAID=$(screen icon "$play_shot" "$gfx/tex_pumpkin_icon.png" "$x" 10)
    check "play: HUD loaded shot $((i + 1)) of the first 4 at ($x,10)" [ $? -eq 0 ]
done
SAID=$(screen nopanel "$play_shot" "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}")
check "play: no panel pattern" [ $? -eq 0 ]
SAID=$(screen bars "$play_shot")
check "play: no title bars" [ $? -ne 0 ]

# ---- sailing ---------------------------------------------------------------------------------------

# Finds the player's ship, waiting up to 60 s for it to be in plain sight: every enemy ship sails
# nearer than the player's does at the horizon, and a big slow one near the viewer can hide it for
# half a minute. An enemy that hides it is lined up with it and firing, though, and may sink it: when
# the HUD is gone the game is over, and GAME_ENDED says so.
# Sets SHIP_X and SHIP_BOTTOM (window pixels) and SHIP_SEEN (the clock).
GAME_ENDED=0
locate_ship() {  # name
    local where deadline=$((SECONDS + 60))
    next_shot "$1"
    while :; do
        if x11_screenshot "$SHOT" && where=$(screen ship "$SHOT" "$gfx"); then
            read -r SHIP_X _ SHIP_BOTTOM _ <<<"$where"
            SHIP_SEEN=$(clock)
            return 0
        fi
        game_ended "$SHOT" && return 1
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.3
    done
}

# True, and GAME_ENDED set, when the picture has no HUD skull: play is over.
game_ended() {  # picture
    screen icon "$1" "$gfx/tex_skull.png" 10 10 >/dev/null && return 1
    GAME_ENDED=1
}

# Holds KEY and compares the ship with where it was last seen; it only moves while a key is held.
# The move in screen pixels across (dx) and of the keel (dy) must lie within the given ranges. A
# ship standing in the way refuses the move for as long as it stays, and one in front can hide the
# result: a big enemy in front can stay for several seconds, so up to five holds are tried, with a
# pause after each refused one for the enemies to sail on.
ship_lost=1
sail() {  # key hold what dx-min dx-max dy-min dy-max
    local key=$1 hold=$2 what=$3 bx bb attempt moved=1 dx dy
    if [ "$ship_lost" -ne 0 ] && ! locate_ship "before-${key,,}"; then
        [ "$GAME_ENDED" -eq 0 ] && check "sail $key: the player's ship is in sight" false
        return
    fi
    bx=$SHIP_X
    bb=$SHIP_BOTTOM
    ship_lost=1
    for attempt in 1 2 3 4 5; do
        [ "$attempt" -gt 1 ] && sleep 3  # an enemy loiters 100 to 300 frames
        x11_key_down "$key"
        sleep "$hold"
        x11_key_up "$key"
        if ! locate_ship "sail-${key,,}"; then
            [ "$GAME_ENDED" -eq 0 ] || return
            break  # holding again would only take it farther out of sight
        fi
        ship_lost=0
        dx=$((SHIP_X - bx))
        dy=$((SHIP_BOTTOM - bb))
        if ((dx >= $4 && dx <= $5 && dy >= $6 && dy <= $7)); then
            moved=0
            break
        fi
    done
    check "sail $key: $what (x $bx bottom $bb -> x $SHIP_X bottom $SHIP_BOTTOM; $attempt hold(s))" \
        [ "$moved" -eq 0 ]
}

# The ship's posX from its place on the screen: its keel stands about at window y 594 - posZ, and
# its distance from the centre line is magnified by 1 + 2 x (4 - 0.0091 x posZ).
ship_pos_x() {  # x bottom
    awk -v x="$1" -v b="$2" 'BEGIN { z = 594 - b; if (z < 0) z = 0; if (z > 400) z = 400
        printf "%d", 600 + (x - 600) / (1 + 2 * (4 - 0.0091 * z)) }'
}

# Enemies fire only when lined up with the player (less than 100 across) and pick their targets
# within 240 of the centre line, so beyond posX 1000 nothing but the player's own shots can sound.
# Holds Right until the ship has been out of sight long enough to get there even at the speed of
# half its crew (0.4 a frame), then a moment longer.
clear_of_enemies() {
    local deadline=$((SECONDS + 45)) where x bottom pos_x=700 missing=0 needed
    [ "$ship_lost" -eq 0 ] && pos_x=$(ship_pos_x "$SHIP_X" "$SHIP_BOTTOM")
    next_shot sail-clear
    x11_key_down Right
    while [ $SECONDS -lt $deadline ]; do
        x11_screenshot "$SHOT"
        if where=$(screen ship "$SHOT" "$gfx"); then
            read -r x _ bottom _ <<<"$where"
            pos_x=$(ship_pos_x "$x" "$bottom")
            SHIP_SEEN=$(clock)
            missing=0
            continue
        fi
        game_ended "$SHOT" && break
        missing=$((missing + 1))
        needed=$(calc "(1000 - $pos_x) / 24 + 0.5")
        [ "$missing" -ge 2 ] && is_true "$(clock) - $SHIP_SEEN >= $needed" && break
    done
    sleep 0.5
    x11_key_up Right
    note "last seen at posX about $pos_x, $(calc "$(clock) - $SHIP_SEEN") s before the key was released"
    [ "$missing" -ge 2 ]
}

# The sailing, from the first sight of the ship to clear of the enemies; returns 2 when the enemies
# sank the player's ship before it got clear.
sail_away() {
    local ANY=100000
    SHIP_X=unknown
    SHIP_BOTTOM=unknown
    SHIP_SEEN=0
    GAME_ENDED=0
    ship_lost=1
    sail Left 1.5 "moves left across the screen" -$ANY -30 -20 20
    [ "$GAME_ENDED" -eq 0 ] && sail Right 1.5 "moves right across the screen" 30 $ANY -20 20
    [ "$GAME_ENDED" -eq 0 ] && sail Down 2 "comes nearer: lower on the screen" -$ANY $ANY 12 $ANY
    [ "$GAME_ENDED" -eq 0 ] && sail Up 2 "goes farther: higher on the screen" -$ANY $ANY -$ANY -12
    [ "$GAME_ENDED" -eq 0 ] || return 2
    clear_of_enemies
    local rc=$?
    [ "$GAME_ENDED" -eq 0 ] || return 2
    check "sail Right: out of the window on the right, clear of the enemies" [ $rc -eq 0 ]
}

# Sinking the player is the enemies' game, not a fault, but it ends the sailing: the checks of that
# game are only told, the game-over panel must show, and the next game (straight into play) sails
# again, up to three games.
for game_number in 1 2 3; do
    failures_before=$GAME_FAILURES
    { sail_away; } >"$out/sailing-$game_number.txt"
    rc=$?
    if [ "$rc" -ne 2 ]; then
        cat "$out/sailing-$game_number.txt"
        break
    fi
    GAME_FAILURES=$failures_before
    note "game $game_number: the enemies sank the player's ship $(clock) s in, before it sailed clear; it had seen:"
    sed 's/^/        /' "$out/sailing-$game_number.txt"
    wait_screen sunk 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" "${HUD_REGIONS[@]}"
    must "game over: the sunk ship's game ends on the panel" $?
    [ "$game_number" -lt 3 ] || give_up "three games sunk before the sailing was done"
    press z
    wait_screen title-after-sinking 15 bars
    must "title again after the sunk game" $?
    sleep 0.5
    press z
    wait_screen play-again 15 icon "$gfx/tex_skull.png" 10 10
    must "a new game after the sunk one, straight into play" $?
done
clear_at=$(clock)

# ---- firing ----------------------------------------------------------------------------------------

sleep 4  # every enemy shot fired before has landed by now, even at half the frame rate
press x
light_shot_down=$PRESSED_DOWN
sleep 3  # the light shot lands after 48 frames; its splash is over by then, even at half the frame rate
press z
heavy_shot_down=$PRESSED_DOWN
sleep 1
look after-shots icon "$gfx/tex_skull.png" 10 10
check "play: the game goes on after both shots" [ $? -eq 0 ]

check "stdout: enemy spawn lines appear during play" wait_spawn_lines "$out/game.stdout" 0 20
first_game_lines=$(spawn_line_count "$out/game.stdout")
note "$first_game_lines spawn line(s) so far"

# ---- game over and back ------------------------------------------------------------------------

press g
wait_screen game-over 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" "${HUD_REGIONS[@]}"
must "game over: the panel pattern covers the window, where the HUD was too" $?
over_shot=$SHOT
SAID=$(screen icon "$over_shot" "$gfx/tex_skull.png" 10 10)
check "game over: the HUD skull is gone" [ $? -ne 0 ]
show_said
SAID=$(screen bars "$over_shot")
check "game over: not the title" [ $? -ne 0 ]

sleep 0.5
press z
wait_screen title-again 15 bars
must "title again after Z on the game-over screen" $?
SAID=$(screen nopanel "$SHOT" "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}")
check "title again: no panel pattern" [ $? -eq 0 ]

# ---- second game: straight into play ---------------------------------------------------------

sleep 0.5
press z
second_confirm_up=$PRESSED_UP
look second-fade bars
check "second title: still shown while it fades out after Z" [ $? -eq 0 ]
wait_screen second-play 15 icon "$gfx/tex_skull.png" 10 10
rc=$?
check "second game: straight into play, the HUD shows ($(calc "$(clock) - $second_confirm_up") s after Z)" \
    [ "$rc" -eq 0 ]
SAID=$(screen nopanel "$SHOT" "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}")
check "second game: no instructions panel" [ $? -eq 0 ]
check "second game: new enemy spawn lines" wait_spawn_lines "$out/game.stdout" "$first_game_lines" 15

# ---- Escape ----------------------------------------------------------------------------------------

x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
ended=$(clock)
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
check "stdout: nothing but \"Enemy spawn at X, Z\" lines" only_spawn_lines "$out/game.stdout"

# ---- the recording ---------------------------------------------------------------------------------

level() { python3 "$here/lib/wav_level.py" "$@"; }
wav="$out/sound.wav"
if ! info=$(level info "$wav"); then
    check "sound: the wave writer recorded the run" false
    finish
fi
read -r _ _ recorded <<<"$info"
note "recorded $recorded s of a $ended s run"

# The recording starts when the audio device opens, some time after the launch. Its end, when
# the game closed the device on its way out, places it roughly on the clock; the first sound,
# the title's confirmation, then places it to within a frame or two.
opened=$(calc "$ended - $recorded")
first=$(level onset "$wav" 0 "$SILENT")
if [ "$first" = none ]; then
    check "sound: the title's confirmation sounds" false
    finish
fi
first_at=$(calc "$opened + $first")
check "sound: silent until the title is confirmed (first sound at $first_at s, Z up at $title_confirm_up s)" \
    is_true "$first_at >= $title_confirm_up - 0.35 && $first_at <= $title_confirm_up + 0.6"
lag=$(calc "$title_confirm_up - $first")
at() { calc "$1 - $lag"; }  # clock seconds to recording seconds

# shellcheck disable=SC2317  # called through check
quiet() {  # from to: recording seconds
    local peak
    read -r peak _ < <(level peaks "$wav" "$1" "$2")
    note "peak $peak from $1 to $2 s"
    is_true "$peak < $SILENT"
}

# shellcheck disable=SC2317  # called through check
sounds_after() {  # clock seconds within
    local onset
    onset=$(level onset "$wav" "$(calc "$(at "$1") - 0.05")" "$SILENT")
    note "first sound at $onset s of the recording, the key at $(at "$1") s"
    [ "$onset" != none ] && is_true "$onset <= $(at "$1") + $2"
}

check "sound: silent on the instructions screen, Z held included" \
    quiet "$(at "$(calc "$title_confirm_up + 0.6")")" "$(at "$(calc "$instructions_confirm_up - 0.05")")"
check "sound: the instructions' confirmation sounds when Z is released" \
    sounds_after "$instructions_confirm_up" 0.25
check "sound: silent in play before the first shot" quiet "$(at "$(calc "$clear_at + 2.5")")" \
    "$(at "$(calc "$light_shot_down - 0.05")")"
check "sound: the light shot (X) sounds" sounds_after "$light_shot_down" 0.3
check "sound: silent again before the heavy shot" quiet "$(at "$(calc "$heavy_shot_down - 0.5")")" \
    "$(at "$(calc "$heavy_shot_down - 0.05")")"
check "sound: the heavy shot (Z) sounds" sounds_after "$heavy_shot_down" 0.3

finish
