#!/usr/bin/env bash
# The best scores between runs of the real game, in a real window, with the data folder in the
# output folder (XDG_DATA_HOME): a first run plays a game (its panel: a new best, in green); a second
# run ends its game at once and its game-over panel must show the first run's score as the best, in
# white; a third
# run finds the file damaged: it plays, warns once and keeps the damaged file aside whole; a fourth
# finds the folder read-only: it plays, warns once, shows the best, and the file stays as it was.
#   scores_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/scores"
gfx="$rundir/gfx"

export XDG_DATA_HOME="$out/data"
folder="$XDG_DATA_HOME/driftfang"
scores="$folder/scores"
# Regions clear of every panel text, as the journey test uses them.
PANEL_REGIONS=("10,90,100,100" "1090,90,100,100" "10,420,100,100" "1090,420,100,100")
CANDY_Y=200
BEST_Y=455

ox=0
oy=0
game_pid=""
frozen=""

cleanup() {
    [ -n "$frozen" ] && chattr -i "$frozen" 2>/dev/null
    [ -d "$folder" ] && chmod u+w "$folder"
    x11_cleanup
}
trap cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
cd "$rundir" || exit 1

screen() { python3 "$here/lib/screen.py" "$1" "$2" "$ox" "$oy" "${@:3}"; }
line() { python3 "$here/lib/score_line.py" "$@"; }
best_warnings() { grep -c 'best scores' "$1" || true; }
kept_best() { awk 'NR == 2 { print $1 }' "$scores" 2>/dev/null; }

# Starts the game (seed 415); sets game_pid, ox, oy.
launch() {  # name
    start_clock
    DRIFTFANG_SEED=415 x11_launch "$out/$1" "$game"
    game_pid=$X11_PID
    local id geometry=""
    # A window found just as it is being made again can vanish before it is measured: look again.
    for _ in 1 2 3; do
        id=$(x11_wait_window "$TITLE" 30 "$game_pid")
        [ -n "$id" ] && geometry=$(x11_window_geometry "$id" 2>/dev/null)
        [ -n "$geometry" ] && break
        sleep 0.5
    done
    [ -n "$geometry" ] || return 1
    read -r ox oy _ <<<"$geometry"
    x11_focus "$id" 2>/dev/null
}

wait_for() {  # timeout command args...: screenshots into $out/now.png until the screen command holds
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        x11_screenshot "$out/now.png" && screen "$1" "$out/now.png" "${@:2}" >/dev/null && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

# From the title into play: the instructions come only in a process's first game.
play_from_title() {  # first-game-of-the-process (1/0)
    wait_for 30 bars || return 1
    press z
    if [ "$1" -eq 1 ]; then
        wait_for 15 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" || return 1
        press z
    fi
    wait_for 15 icon "$gfx/tex_skull.png" 10 10
}

# Ends the game with G and keeps the game-over panel's screenshot as SHOT.
game_over() {  # name
    press g
    wait_for 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" || return 1
    sleep 0.3
    SHOT="$out/$1.png"
    x11_screenshot "$SHOT"
}

# Stays near the horizon aimed toward the viewer and fires light and heavy shots in turn, drifting
# a little across: enemies come to line up with the player to fire, and one sunk close by leaves
# its candy within reach. For about SECONDS, or until the ship sinks.
sail_and_fire() {  # seconds
    local until=$((SECONDS + $1)) turn=0 key
    press Down 0.05
    while [ $SECONDS -lt $until ]; do
        press x 0.08
        sleep 0.2
        press z 0.08
        sleep 0.2
        turn=$((turn + 1))
        if [ $((turn % 3)) -eq 0 ]; then
            key=Left
            [ $((turn % 6)) -eq 0 ] && key=Right
            press "$key" 0.25
            x11_screenshot "$out/now.png"
            screen panel "$out/now.png" "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" >/dev/null && break
        fi
        [ $((turn % 10)) -eq 0 ] && press Down 0.3
    done
}

quit_game() {
    xdotool key Escape
    x11_wait_exit "$game_pid" 10 >/dev/null
}

# ---- first run: a game played ----------------------------------------------------------------------
# A fresh table: whatever the game scores sets the best, so its panel says NEW BEST in green.
if ! { launch first && play_from_title 1; }; then
    check "first run: the game starts and plays" false
    finish_checks cleanup "logs in $out"
fi
sail_and_fire 20
game_over first
first_shot=$SHOT
quit_game
best=$(kept_best)
check "first run: its game is in $scores (candy ${best:-none})" [ -n "$best" ]
check "first run: no warning about the best scores" [ "$(best_warnings "$out/first.stderr")" -eq 0 ]
SAID=$(line tint "$first_shot" "$ox" "$oy" "$BEST_Y" green)
check "first run: NEW BEST, in green ($SAID)" [ $? -eq 0 ]
SAID=$(line same "$first_shot" "$ox" "$oy" "$CANDY_Y" green "$first_shot" "$ox" "$oy" "$BEST_Y" green)
check "first run: the best line shows the game's own candy score ($SAID)" [ $? -eq 0 ]
"$game" --scores >"$out/listing.txt" 2>&1
check "--scores lists the first run's game ($(sed -n 2p "$out/listing.txt"))" \
    grep -q "^1\. $(printf '%05d' "${best:-0}") " "$out/listing.txt"

# ---- second run: the first run's best on the panel -------------------------------------------------
# Ended at once, so it scores nothing and beats nothing kept: white, with the first run's score. A
# second run that had not read the file would have a fresh table and say NEW BEST in green.
launch second && play_from_title 1 && game_over second
second_shot=$SHOT
quit_game
SAID=$(line same "$first_shot" "$ox" "$oy" "$CANDY_Y" green "$second_shot" "$ox" "$oy" "$BEST_Y" white)
check "second run: the best line shows the first run's candy score ($SAID)" [ $? -eq 0 ]
SAID=$(line tint "$second_shot" "$ox" "$oy" "$BEST_Y" white)
check "second run: the best line is white, not a new best ($SAID)" [ $? -eq 0 ]
check "second run: no warning about the best scores" [ "$(best_warnings "$out/second.stderr")" -eq 0 ]
"$game" --scores >"$out/listing-second.txt" 2>&1
check "second run: the file holds both runs' games" [ "$(grep -c '^[0-9]\. ' "$out/listing-second.txt")" -eq 2 ]

# ---- third run: a damaged file -----------------------------------------------------------------------
printf 'driftfang best scores, version 1\n%s 2026-12-25T05:3' "$best" >"$scores"
cp "$scores" "$out/damaged.copy"
launch third && play_from_title 1 && game_over third
quit_game
check "third run: one warning about the best scores ($(grep 'best scores' "$out/third.stderr" | head -n 1))" \
    [ "$(best_warnings "$out/third.stderr")" -eq 1 ]
check "third run: the damaged file is kept aside byte for byte" cmp -s "$out/damaged.copy" "$scores.damaged"
"$game" --scores >"$out/listing-third.txt" 2>&1
check "third run: a fresh table holds the third run's game alone" \
    [ "$(grep -c '^[0-9]\. ' "$out/listing-third.txt")" -eq 1 ]
SAID=$(line tint "$SHOT" "$ox" "$oy" "$BEST_Y" green)
check "third run: the fresh table's first game is a new best ($SAID)" [ $? -eq 0 ]

# ---- fourth run: a read-only folder --------------------------------------------------------------------
printf 'driftfang best scores, version 1\n%s 2026-12-25T05:31:07 50.0 25.0\n' "$best" >"$scores"
cp "$scores" "$out/readonly.copy"
chmod a-w "$folder"
if touch "$folder/probe" 2>/dev/null; then  # root writes anyway: make the folder immutable
    rm -f "$folder/probe"
    chattr +i "$folder" 2>/dev/null && frozen=$folder
fi
if touch "$folder/probe" 2>/dev/null; then
    rm -f "$folder/probe"
    check "fourth run: the folder can be made read-only (chmod, or chattr as root)" false
else
    launch fourth && play_from_title 1 && game_over fourth
    quit_game
    check "fourth run: one warning about the best scores ($(grep 'best scores' "$out/fourth.stderr" | head -n 1))" \
        [ "$(best_warnings "$out/fourth.stderr")" -eq 1 ]
    check "fourth run: the file is as it was" cmp -s "$out/readonly.copy" "$scores"
    SAID=$(line same "$first_shot" "$ox" "$oy" "$CANDY_Y" green "$SHOT" "$ox" "$oy" "$BEST_Y" white)
    check "fourth run: the panel shows the best read from the file ($SAID)" [ $? -eq 0 ]
    SAID=$(line tint "$SHOT" "$ox" "$oy" "$BEST_Y" white)
    check "fourth run: in white, as the file's best is not beaten ($SAID)" [ $? -eq 0 ]
fi
finish_checks cleanup "screenshots and logs in $out"
