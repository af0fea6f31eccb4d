#!/usr/bin/env bash
# The real game with nothing to load, under Xvfb, in three folders: a copy of driftfang next to
# empty gfx/ and sfx/ folders; the same copy in a folder with no gfx/ or sfx/ at all; and the build
# folder's own driftfang started from such a folder. Each must still go from the title through the
# instructions into play (the third only to the title), end with status 0 on Escape and print
# nothing but enemy spawn lines. Without the folders the first line on stderr, and the only one of
# its kind, must say where the game looked and how to start it: the build folder's own binary is
# pointed back to its folder, a copy elsewhere to the launcher and the build folder. Without
# pictures only the sky and the title's orange bars are drawn, so the screens are told apart by
# the bars, by timing and by the spawn lines, which begin with play.
#   empty_assets_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/empty_assets"
build=$rundir
out_root=$out

HOLD_SECONDS=0.35  # the instructions hold lasts 25 frames, about 0.42 s
FOLDER_LINE="no gfx/ or sfx/ folder in"

work=$(mktemp -d)
cleanup() {
    x11_cleanup
    rm -rf "$work"
}
trap cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1

finish() { finish_checks cleanup "screenshots and logs in $out_root"; }

# Starts PROGRAM in the current folder and checks the title; leaves game_pid, id, ox and oy set,
# or returns 1 when no window appears.
start_game() {  # program
    start_clock
    x11_launch "$out/game" "$1"
    game_pid=$X11_PID
    id=$(x11_wait_window "$TITLE" 30 "$game_pid")
    check "$name: the window appears with nothing to load" [ -n "$id" ]
    [ -n "$id" ] || { tail -n 5 "$out/game.stderr"; return 1; }
    read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    x11_focus "$id"
    wait_title_bars "$out/01-title.png" "$ox" "$oy" 20 0
    check "$name: title: the orange bars show, drawn without any picture" [ $? -eq 0 ]
}

play_on() {
    sleep 0.5
    press z
    x11_screenshot "$out/02-title-fade.png"
    title_bars "$out/02-title-fade.png" "$ox" "$oy"
    check "$name: title: still shown while it fades out after Z" [ $? -eq 0 ]
    wait_title_bars "$out/03-instructions.png" "$ox" "$oy" 15 1
    check "$name: title: gives way to the next screen after its fade" [ $? -eq 0 ]
    sleep 1
    check "$name: instructions: no enemy spawns before they are confirmed" \
        [ "$(spawn_line_count "$out/game.stdout")" -eq 0 ]

    press z
    local confirm_up=$PRESSED_UP rc first_line held
    wait_spawn_lines "$out/game.stdout" 0 15
    rc=$?
    first_line=$(clock)
    check "$name: play: enemy spawn lines appear after Z" [ "$rc" -eq 0 ]
    held=$(calc "$first_line - $confirm_up")
    check "$name: play: begins after the instructions' hold (first spawn line $held s after Z)" \
        is_true "$held >= $HOLD_SECONDS"
    x11_screenshot "$out/04-play.png"
    title_bars "$out/04-play.png" "$ox" "$oy"
    check "$name: play: no title bars" [ $? -ne 0 ]
    sleep 0.5
}

end_with_escape() {
    local rc
    x11_focus "$id"
    press Escape
    x11_wait_exit "$game_pid" 10
    rc=$?
    check "$name: Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
    x11_stop "$game_pid"
}

folder_lines() { grep -c "$FOLDER_LINE" "$out/game.stderr"; }

# The line names the working directory, and starts with the line's own words.
first_line_is_the_folder_line() {  # folder hint
    local first
    first=$(head -n 1 "$out/game.stderr")
    note "stderr line 1: $first"
    [[ "$first" == "driftfang: $FOLDER_LINE $1 (the working directory)"* && "$first" == *"$2"* ]]
}

# name, then how the folder is laid out (empty-folders, no-folders), the binary (copy, build) and
# whether the whole flow is played (all) or only the title shown (title).
CASES=$(cat <<'EOF_CASES'
empty-folders empty-folders copy all
no-folders no-folders copy all
build-binary no-folders build title
EOF_CASES
)

while read -r name layout binary flow; do
    out="$out_root/$name"
    mkdir -p "$out"
    run="$work/$name"
    mkdir -p "$run"
    [ "$layout" = empty-folders ] && mkdir "$run/gfx" "$run/sfx"
    program=$game
    [ "$binary" = copy ] && cp "$game" "$run/driftfang" && program=./driftfang
    cd "$run" || exit 1
    if start_game "$program"; then
        [ "$flow" = all ] && play_on
        end_with_escape
        if [ "$flow" = all ]; then
            check "$name: stdout: nothing but \"Enemy spawn at X, Z\" lines" only_spawn_lines "$out/game.stdout"
        else
            check "$name: stdout: nothing" [ ! -s "$out/game.stdout" ]
        fi
    fi
    cd "$work" || exit 1
    case "$layout/$binary" in
        empty-folders/*)
            check "$name: no line about missing folders, the folders are there" [ "$(folder_lines)" -eq 0 ] ;;
        no-folders/copy)
            check "$name: one line about the missing folders" [ "$(folder_lines)" -eq 1 ]
            check "$name: it comes first, names $run and the launcher" \
                first_line_is_the_folder_line "$run" 'installed launcher "driftfang", or from the build folder' ;;
        no-folders/build)
            check "$name: one line about the missing folders" [ "$(folder_lines)" -eq 1 ]
            check "$name: it comes first, names $run and the way back to $build" \
                first_line_is_the_folder_line "$run" "cd \"$build\" && ./driftfang" ;;
    esac
    note "$(grep -c '' "$out/game.stderr") line(s) on stderr"
done <<<"$CASES"

finish
