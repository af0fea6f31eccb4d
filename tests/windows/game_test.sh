#!/usr/bin/env bash
# The Windows zip as a player gets it, played under wine in Xvfb (with openbox, as on a desktop):
# unpacked into a fresh folder, every DLL the programs import either beside them or part of
# Windows, the game started from another folder, the title's bars, Z and Z into play, an arrow
# moving the ship, Z and X heard in OpenAL Soft's wave writer recording, G and the game-over
# panel (a new best, in green), Escape ending it with status 0, and the scores file under the
# prefix's APPDATA, which --scores lists. Then a second start, of a copy with a picture missing and
# another turned to garbage: the title, one warning line for each, the game going on, its game-over
# panel showing the first game's score as the best, status 0 on Escape.
#   game_test.sh <driftfang-VERSION-windows-x64.zip> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/../e2e/lib/e2e.sh"
# shellcheck source-path=SCRIPTDIR
source "$here/lib/wine.sh"
if [ ! -f "$1" ]; then
    echo "FAIL  no zip at $1: make windows-tests (or make test) builds it"
    exit 1
fi
zip=$(realpath "$1")
e2e_output "$2/windows"
TITLE="QX-415 - Driftfang"
SILENT=0.002  # of full scale; the wave writer's dither stays near 0.00003
PANEL_REGIONS=("10,90,100,100" "1090,90,100,100" "10,420,100,100" "1090,420,100,100")
CANDY_Y=200
BEST_Y=455

work=$(mktemp -d)
OPENBOX_PID=""
cleanup() {
    x11_cleanup_game
    wine_stop
    if [ -n "$OPENBOX_PID" ]; then
        kill "$OPENBOX_PID" 2>/dev/null
        wait "$OPENBOX_PID" 2>/dev/null
    fi
    x11_cleanup
    rm -rf "$work"
}
GAME_PID=""
x11_cleanup_game() { [ -n "$GAME_PID" ] && x11_stop "$GAME_PID"; GAME_PID=""; }
trap cleanup EXIT
finish() { finish_checks cleanup "screenshots, logs and the recording in $out"; }
give_up() {  # reason
    echo "FAIL  $1: the run cannot go on"
    GAME_FAILURES=$((GAME_FAILURES + 1))
    [ -s "$out/game.stderr" ] && tail -n 5 "$out/game.stderr"
    finish
}

# ---- the zip ---------------------------------------------------------------------------------------

python3 -m zipfile -e "$zip" "$work/unpacked" || give_up "the zip does not unpack"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
check "zip: one folder, named as the zip ($(basename "$folder"))" [ "$(basename "$folder").zip" = "$(basename "$zip")" ]
for file in driftfang.exe SDL2.dll OpenAL32.dll README.txt LICENSE.txt OpenAL-COPYING.txt gfx/tex_skull.png \
    gfx/lurve_tex.png sfx/001.wav; do
    check "zip: $file" [ -s "$folder/$file" ]
done
# The licence texts, lines joined (they are wrapped, with Windows line ends).
says() {  # file phrase...
    local text phrase
    text=$(tr -d '\r' <"$1" | tr '\n' ' ' | tr -s ' ')
    for phrase in "${@:2}"; do
        grep -qF "$phrase" <<<"$text" || { note "$(basename "$1") does not say \"$phrase\""; return 1; }
    done
}
check "zip: LICENSE.txt holds the game's zlib licence, SDL2's and OpenAL Soft's, and where its source is" \
    says "$folder/LICENSE.txt" "Copyright (C) 2026 QX-415 Driftfang developers" \
    "Permission is granted to anyone to use this software for any purpose" \
    "SDL2.dll: Simple DirectMedia Layer" "(zlib licence)" "OpenAL Soft" "version 2 or (at your option) any later" \
    "Debian's source package openal-soft, version"
check "zip: README.txt lists the keys" says "$folder/README.txt" "Arrow keys sail" "Z heavy" "X light" "Escape quits"

x11_start_xvfb 1280x720x24 || exit 1
openbox --sm-disable >"$work/openbox.log" 2>&1 &
OPENBOX_PID=$!
start=$SECONDS
wine_start "$work/wine"
note "wine prefix made in $((SECONDS - start)) s"

# Every DLL a program of the zip imports is in the zip or is part of Windows (wine's system32
# holds its own build of each).
missing_dlls() {
    local program dll status=0
    for program in "$folder"/*.exe "$folder"/*.dll; do
        while read -r dll; do
            [ -n "$(find "$folder" "$WINEPREFIX/drive_c/windows/system32" -maxdepth 1 -iname "$dll" | head -n 1)" ] &&
                continue
            echo "      $(basename "$program") needs $dll, which is neither in the zip nor part of Windows"
            status=1
        done < <(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print $3 }')
    done
    return $status
}
check "zip: every DLL the game needs is in it or part of Windows" missing_dlls

# ---- the game, started from another folder ---------------------------------------------------------

mkdir -p "$work/elsewhere"
cd "$work/elsewhere" || exit 1
x11_wave_recorder_config "$work/alsoft.ini" "$(wine_path "$out")\\sound.wav"
# Started the way a shortcut starts it: by its full Windows name, in a folder without the data.
# The game's window and where it lies (id, ox, oy). A window found just as wine makes it anew can
# vanish before it is measured: look again.
find_window() {
    local geometry=""
    for _ in 1 2 3; do
        id=$(x11_wait_window "$TITLE" 40)
        [ -n "$id" ] && geometry=$(x11_window_geometry "$id" 2>/dev/null)
        [ -n "$geometry" ] && break
        sleep 0.5
    done
    [ -n "$geometry" ] || return 1
    read -r ox oy _ <<<"$geometry"
}
# A key pressed again when its screen has not come: under wine on a busy machine a press sent while
# the window is still settling can be lost.
press_until() {  # key name timeout command args...
    local key=$1
    shift
    for _ in 1 2 3; do
        press "$key"
        wait_screen "$@" && return 0
    done
    return 1
}
launch() {  # log-prefix exe [environment...]
    start_clock
    env "${@:3}" ALSOFT_CONF="$(wine_path "$work/alsoft.ini")" ALSOFT_DRIVERS=wave wine "$(wine_path "$2")" \
        >"$1.stdout" 2>"$1.stderr" </dev/null &
    GAME_PID=$!
}
launch "$out/game" "$folder/driftfang.exe"
find_window || give_up "the game's window did not appear"
note "window at $ox,$oy after $(clock) s"
x11_focus "$id"

screen() { python3 "$here/../e2e/lib/screen.py" "$1" "$2" "$ox" "$oy" "${@:3}"; }
line() { python3 "$here/../e2e/lib/score_line.py" "$@"; }
wait_screen() {  # name timeout command args...: sets SHOT
    local deadline=$((SECONDS + $2)) name=$1
    shift 2
    SHOT="$out/$name.png"
    while :; do
        x11_screenshot "$SHOT" && screen "$1" "$SHOT" "${@:2}" >/dev/null && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}
gfx="$folder/gfx"

# A check the rest of the run depends on: when it fails, there is nothing more to see.
must() {  # description status
    check "$1" [ "$2" -eq 0 ]
    [ "$2" -eq 0 ] || give_up "$1"
}
no_warnings() {  # file
    [ ! -s "$1" ] && return 0
    head -n 2 "$1" | sed 's/^/      /'
    return 1
}

wait_screen title 20 bars
must "title: the orange bars" $?
check "title: no warning on standard error: every picture and sound was found beside the exe" \
    no_warnings "$out/game.stderr"
sleep 1  # a quiet title, for the recording
press z
title_confirm_up=$PRESSED_UP
wait_screen instructions 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
must "instructions: the panel after Z" $?
press z
wait_screen play 10 icon "$gfx/tex_skull.png" 10 10
must "play: the HUD skull after the second Z" $?

# Wine loads a Windows DLL by mapping its file: the game draws through OpenGL (opengl32.dll) and
# never tries Direct3D (d3d9.dll, which SDL would pick by itself).
draws_through_opengl() {
    local dlls
    dlls=$(grep -oiE '[a-z0-9_]+\.dll' "/proc/$GAME_PID/maps" | tr '[:upper:]' '[:lower:]' | sort -u | tr '\n' ' ')
    note "graphics DLLs loaded: $(grep -oE '(opengl32|d3d[0-9a-z]*|wined3d|dxgi)\.dll' <<<"$dlls" | tr '\n' ' ')"
    grep -qw 'opengl32\.dll' <<<"$dlls" && ! grep -qE '(^| )(d3d9|d3d11|d3d12)\.dll' <<<"$dlls"
}
check "play: drawn through OpenGL, not Direct3D" draws_through_opengl

# The player's ship, up to 12 s: an enemy in front can hide it a while.
locate_ship() {  # name: sets SHIP_X
    local deadline=$((SECONDS + 12)) where
    while :; do
        if x11_screenshot "$out/$1.png" && where=$(screen ship "$out/$1.png" "$gfx"); then
            read -r SHIP_X _ <<<"$where"
            return 0
        fi
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.3
    done
}
# An enemy in the way can refuse the move for a while: up to three holds.
moved_left() {
    local before attempt
    locate_ship before-left || return 1
    before=$SHIP_X
    for attempt in 1 2 3; do
        x11_key_down Left
        sleep 1.2
        x11_key_up Left
        locate_ship after-left || continue
        note "ship x $before -> $SHIP_X (hold $attempt)"
        [ $((SHIP_X - before)) -le -25 ] && return 0
        sleep 0.5
    done
    return 1
}
check "play: Left moves the ship left" moved_left

sleep 1
press x
light_shot_down=$PRESSED_DOWN
sleep 1.5
press z
heavy_shot_down=$PRESSED_DOWN
sleep 0.5
press g
wait_screen game-over 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
check "game over: the panel after G" [ $? -eq 0 ]
screen icon "$SHOT" "$gfx/tex_skull.png" 10 10 >/dev/null
check "game over: the HUD is gone" [ $? -ne 0 ]
sleep 0.3
first_shot="$out/game-over-best.png"
x11_screenshot "$first_shot"
SAID=$(line same "$first_shot" "$ox" "$oy" "$CANDY_Y" green "$first_shot" "$ox" "$oy" "$BEST_Y" green)
check "game over: the first game of a fresh table is a new best, in green, with its own score ($SAID)" [ $? -eq 0 ]

x11_focus "$id"
press Escape
x11_wait_exit "$GAME_PID" 15
rc=$?
ended=$(clock)
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_cleanup_game
# Standard output is in text mode on Windows: every line ends in CR LF there.
tr -d '\r' <"$out/game.stdout" >"$out/game.stdout.lines"
check "stdout: every line ends in CR LF" [ "$(grep -c $'\r$' "$out/game.stdout")" -eq "$(grep -c '' "$out/game.stdout")" ]
check "stdout: nothing but \"Enemy spawn at X, Z\" lines" only_spawn_lines "$out/game.stdout.lines"

# ---- the best scores, kept under the prefix's APPDATA -------------------------------------------

kept_folder=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/driftfang' -type d | head -n 1)
scores="$kept_folder/scores"
check "scores: the file is in APPDATA\\driftfang (${kept_folder#"$WINEPREFIX/"})" [ -f "$scores" ]
cp "$scores" "$out/scores.first" 2>/dev/null
holds_one_game() {  # file
    local record='^[0-9]+ [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\.[0-9] [0-9]+\.[0-9]$'
    [ "$(sed -n 1p "$1")" = "driftfang best scores, version 1" ] && [ "$(wc -l <"$1")" -eq 2 ] &&
        sed -n 2p "$1" | grep -Eq "$record" && ! grep -q $'\r' "$1"
}
check "scores: the version line, then the game's record, with Unix line ends" holds_one_game "$scores"
check "scores: no copy left beside it" [ ! -e "$scores.new" ]
best=$(awk 'NR == 2 { print $1 }' "$scores")
# Run as from a console: the listing on standard output, nothing on standard error.
list_scores() {  # name
    wine "$(wine_path "$folder/driftfang.exe")" --scores >"$out/$1.stdout" 2>"$out/$1.stderr" </dev/null
    LISTED=$?
    tr -d '\r' <"$out/$1.stdout" >"$out/$1.txt"
}
list_scores listing
check "--scores: status 0 (got $LISTED)" [ "$LISTED" -eq 0 ]
check "--scores: nothing on standard error" no_warnings "$out/listing.stderr"
check "--scores: the game's score on line 1 ($(sed -n 2p "$out/listing.txt"))" \
    grep -q "^1\. $(printf '%05d' "${best:-0}") " "$out/listing.txt"
check "--scores: names the file by its Windows name" grep -qF 'AppData\Roaming\driftfang\scores' "$out/listing.txt"

# ---- the recording: placed on the clock by its first sound, the title's confirmation ---------------

level() { python3 "$here/../e2e/lib/wav_level.py" "$@"; }
wav="$out/sound.wav"
if info=$(level info "$wav"); then
    read -r _ _ recorded <<<"$info"
    note "recorded $recorded s of a $ended s run"
    # The recording ends when the game closes the device on its way out, which places it roughly
    # on the clock; its first sound must then be the title's confirmation, which places it exactly.
    first=$(level onset "$wav" 0 "$SILENT")
    first_at=$(calc "$ended - $recorded + ${first/none/-100}")
    check "sound: silent until the title is confirmed (first sound at $first_at s, Z up at $title_confirm_up s)" \
        is_true "$first_at >= $title_confirm_up - 0.35 && $first_at <= $title_confirm_up + 0.8"
    lag=$(calc "$title_confirm_up - ${first/none/0}")
    heard_after() {  # clock seconds within
        local at onset
        at=$(calc "$1 - $lag")
        onset=$(level onset "$wav" "$(calc "$at - 0.05")" "$SILENT")
        note "first sound at $onset s of the recording, the key at $at s"
        [ "$onset" != none ] && is_true "$onset <= $at + $2"
    }
    check "sound: the light shot (X) is heard" heard_after "$light_shot_down" 0.35
    check "sound: the heavy shot (Z) is heard" heard_after "$heavy_shot_down" 0.35
else
    check "sound: the wave writer recorded the run (ALSOFT_CONF read by OpenAL32.dll)" false
fi

# ---- a picture missing, another garbage ------------------------------------------------------------

broken="$work/broken/$(basename "$folder")"
mkdir -p "$work/broken"
cp -r "$folder" "$broken"
rm "$broken/gfx/tex_candy.png"
python3 -c 'import sys; sys.stdout.buffer.write(bytes((i * 7919) % 251 for i in range(3000)))' \
    >"$broken/gfx/tex_smoke.png"
launch "$out/bad" "$broken/driftfang.exe" DRIFTFANG_FRAME_REPORT=30
find_window
wait_screen bad-title 20 bars
check "bad assets: the title shows" [ $? -eq 0 ]
reports_before=$(grep -c 'frame report' "$out/bad.stderr")
sleep 3
check "bad assets: the game runs on 3 s later" kill -0 "$GAME_PID"
# Drawn through OpenGL, the game keeps its 60 frames a second under wine; through Direct3D, as
# SDL would pick, it makes 15 to 24. The median of the half-second reports of those 3 s.
fps=$(grep -E '^driftfang: frame report: [0-9]+ frames in [0-9.]+ s' "$out/bad.stderr" |
    tail -n +$((reports_before + 2)) | tr -d '\r' | awk '{ print $4 / $7 }' | sort -n |
    awk '{ v[NR] = $1 } END { printf "%.1f", NR ? v[int((NR + 1) / 2)] : 0 }')
check "bad assets: at least 50 frames a second on the title (median $fps)" is_true "$fps >= 50"
for file in gfx/tex_candy.png gfx/tex_smoke.png; do
    named=$(grep -cF "$file" "$out/bad.stderr")
    check "bad assets: $file is named in one warning line (got $named)" [ "$named" -eq 1 ]
    grep -F "$file" "$out/bad.stderr" | sed 's/^/      /'
done
# Ended at once, it beats nothing kept: the best line in white, with the first game's score. A
# start that had not read the file would have a fresh table and say NEW BEST in green.
x11_focus "$id"
press_until z bad-instructions 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}" &&
    press_until z bad-play 10 icon "$gfx/tex_skull.png" 10 10 &&
    press_until g bad-game-over 10 panel "$gfx/lurve_tex.png" "${PANEL_REGIONS[@]}"
check "second start: the game-over panel after Z, Z and G" [ $? -eq 0 ]
sleep 0.3
x11_screenshot "$out/bad-game-over-best.png"
SAID=$(line same "$first_shot" "$ox" "$oy" "$CANDY_Y" green "$out/bad-game-over-best.png" "$ox" "$oy" "$BEST_Y" white)
check "second start: the best line shows the first game's score ($SAID)" [ $? -eq 0 ]
SAID=$(line tint "$out/bad-game-over-best.png" "$ox" "$oy" "$BEST_Y" white)
check "second start: the best line is white, not a new best ($SAID)" [ $? -eq 0 ]
check "second start: no warning about the best scores" [ "$(grep -c 'best scores' "$out/bad.stderr")" -eq 0 ]
x11_focus "$id"
press Escape
x11_wait_exit "$GAME_PID" 15
rc=$?
check "bad assets: Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
list_scores listing-second
check "--scores: both games listed after the second start" [ "$(grep -c '^[0-9]\. ' "$out/listing-second.txt")" -eq 2 ]

finish
