#!/usr/bin/env bash
# The game's standard output piped into `head -n 1`, which exits after the first spawn line: every
# later spawn line is written to a pipe nobody reads. The game must play on through game over, the
# title and a second game (whose start spawns enemies, and so writes, again), then end with
# status 0 on Escape.
#   broken_stdout_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/broken_stdout"
gfx="$rundir/gfx"

ox=0
oy=0

# Takes screenshots until the screen command holds, up to TIMEOUT seconds.
wait_screen() {  # file timeout command args...
    local file=$1 deadline=$((SECONDS + $2))
    shift 2
    until x11_screenshot "$file" && python3 "$here/lib/screen.py" "$1" "$file" "$ox" "$oy" "${@:2}" >/dev/null; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}
in_play() { wait_screen "$1" "$2" icon "$gfx/tex_skull.png" 10 10; }

finish() { finish_checks x11_cleanup "screenshots and logs in $out"; }

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
mkfifo "$out/stdout.fifo"
head -n 1 <"$out/stdout.fifo" >"$out/head.txt" &
head_pid=$!

cd "$rundir" || exit 1
start_clock
x11_launch_into "$out/stdout.fifo" "$out/game.stderr" "$game"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
check "the window appears" [ -n "$id" ]
[ -n "$id" ] || finish
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
x11_focus "$id"

wait_screen "$out/01-title.png" 30 bars
check "title" [ $? -eq 0 ]
press z
wait_screen "$out/02-instructions.png" 15 panel "$gfx/lurve_tex.png" "10,90,100,100" "1090,420,100,100"
check "instructions" [ $? -eq 0 ]
press z
in_play "$out/03-play.png" 15
check "play" [ $? -eq 0 ]

x11_wait_exit "$head_pid" 15 >/dev/null
check "head has read the first spawn line and exited, closing the pipe" \
    grep -Eq '^Enemy spawn at [0-9.]+, [0-9.]+$' "$out/head.txt"
sleep 1
check "play goes on after the pipe closed" in_play "$out/04-play-after-head.png" 2

press g
wait_screen "$out/05-game-over.png" 10 panel "$gfx/lurve_tex.png" "10,90,100,100" "1090,420,100,100"
check "game over" [ $? -eq 0 ]
sleep 0.5
press z
wait_screen "$out/06-title.png" 15 bars
check "title again" [ $? -eq 0 ]
sleep 0.5
press z
in_play "$out/07-second-play.png" 15
check "a second game, whose enemies spawn into the closed pipe" [ $? -eq 0 ]
sleep 2
check "the second game is still running 2 s later" in_play "$out/08-still-playing.png" 2

x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
note "stderr: $(grep -c '' "$out/game.stderr") line(s)"
finish
