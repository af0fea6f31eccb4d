#!/usr/bin/env bash
# The real game with nothing to load: a copy of driftfang next to empty gfx/ and sfx/ folders,
# under Xvfb. It must still go from the title through the instructions into play, end with
# status 0 on Escape and print nothing but enemy spawn lines. Without pictures only the sky and
# the title's orange bars are drawn, so the screens are told apart by the bars, by timing and by
# the spawn lines, which begin with play.
#   empty_assets_test.sh <path to driftfang> <output folder>
set -u
export LC_ALL=C
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/x11.sh"
# shellcheck source-path=SCRIPTDIR
source "$here/lib/game_checks.sh"

game=$(realpath "$1")
out="$2/empty_assets"
mkdir -p "$out"
out=$(realpath "$out")
rm -rf "${out:?}"/*

TITLE="QX-415 - Driftfang"
HOLD_SECONDS=0.35  # the instructions hold lasts 25 frames, about 0.42 s

run=$(mktemp -d)
mkdir "$run/gfx" "$run/sfx"
cp "$game" "$run/driftfang"

cleanup() {
    x11_cleanup
    rm -rf "$run"
}
trap cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1

ox=0
oy=0
bars() { python3 "$here/lib/screen.py" bars "$1" "$ox" "$oy" >/dev/null; }

wait_bars() {  # file timeout want(0 shown, 1 gone)
    local deadline=$((SECONDS + $2)) status
    while :; do
        x11_screenshot "$1"
        bars "$1"
        status=$?
        [ "$status" -eq "$3" ] && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}

finish() {
    cleanup
    trap - EXIT
    if [ "$GAME_FAILURES" -gt 0 ]; then
        echo "$GAME_FAILURES check(s) failed; screenshots and logs in $out"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

cd "$run" || exit 1
start_clock
x11_launch "$out/game" ./driftfang
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
check "the window appears with nothing to load" [ -n "$id" ]
[ -n "$id" ] || { tail -n 5 "$out/game.stderr"; finish; }
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
x11_focus "$id"

wait_bars "$out/01-title.png" 20 0
check "title: the orange bars show, drawn without any picture" [ $? -eq 0 ]
sleep 0.5

press z
x11_screenshot "$out/02-title-fade.png"
bars "$out/02-title-fade.png"
check "title: still shown while it fades out after Z" [ $? -eq 0 ]
wait_bars "$out/03-instructions.png" 15 1
check "title: gives way to the next screen after its fade" [ $? -eq 0 ]
sleep 1
check "instructions: no enemy spawns before they are confirmed" \
    [ "$(spawn_line_count "$out/game.stdout")" -eq 0 ]

press z
instructions_confirm_up=$PRESSED_UP
wait_spawn_lines "$out/game.stdout" 0 15
rc=$?
first_line=$(clock)
check "play: enemy spawn lines appear after Z" [ "$rc" -eq 0 ]
held=$(calc "$first_line - $instructions_confirm_up")
check "play: begins after the instructions' hold (first spawn line $held s after Z)" \
    is_true "$held >= $HOLD_SECONDS"
x11_screenshot "$out/04-play.png"
bars "$out/04-play.png"
check "play: no title bars" [ $? -ne 0 ]
sleep 0.5

x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
check "stdout: nothing but \"Enemy spawn at X, Z\" lines" only_spawn_lines "$out/game.stdout"
note "$(grep -c '' "$out/game.stderr") line(s) on stderr, e.g. $(head -n 1 "$out/game.stderr")"

finish
