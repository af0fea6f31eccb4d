#!/usr/bin/env bash
# The real binary's command line: --help and --version answer on standard output with status 0
# and open no window; an unknown option or a nonsense window size gets one line and the usage on
# standard error and status 2. No display is given for those, so an answer that tried to open the
# window would fail on it. Then, under Xvfb: --window opens the window at the size asked for,
# --fullscreen covers the screen, and --mute plays nothing (the title's confirmation recorded by
# OpenAL Soft's wave writer).
#   command_line_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/command_line"
changelog="$here/../../packaging/changelog"

run() {  # name args...: status in RC, output in out/NAME.stdout and .stderr
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr"
    RC=$?
}

lines() { grep -c '' "$1"; }

run help --help
check "--help: status 0 (got $RC)" [ "$RC" -eq 0 ]
check "--help: the usage on standard output" grep -q '^usage: driftfang' "$out/help.stdout"
for word in --version --scores --fullscreen "--window WxH" --mute "P " "M " DRIFTFANG_SEED XDG_DATA_HOME; do
    check "--help: lists $word" grep -q -- "$word" "$out/help.stdout"
done
check "--help: nothing on standard error" [ ! -s "$out/help.stderr" ]

version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$changelog")
run version --version
check "--version: status 0 (got $RC)" [ "$RC" -eq 0 ]
check "--version: \"driftfang $version\", the changelog's version (said \"$(cat "$out/version.stdout")\")" \
    [ "$(cat "$out/version.stdout")" = "driftfang $version" ]

for bad in "--bogus" "--window 0x0" "--window 1280" "--window" "extra"; do
    name=bad-${bad//[^a-z0-9]/_}
    # shellcheck disable=SC2086  # the case's words are the arguments
    run "$name" $bad
    check "driftfang $bad: status 2 (got $RC)" [ "$RC" -eq 2 ]
    check "driftfang $bad: nothing on standard output" [ ! -s "$out/$name.stdout" ]
    check "driftfang $bad: one line saying what is wrong, then the usage: $(head -n 1 "$out/$name.stderr")" \
        grep -q '^usage: driftfang' <(sed -n '2p' "$out/$name.stderr")
    check "driftfang $bad: the usage is the --help text" \
        [ "$(tail -n +2 "$out/$name.stderr")" = "$(cat "$out/help.stdout")" ]
done
note "the usage is $(lines "$out/help.stdout") lines"

# ---- in a window -----------------------------------------------------------------------------------

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 && x11_start_wm || exit 1  # fullscreen is the window manager's
cd "$rundir" || exit 1

# Starts the game with the options given; ID is its window.
open_game() {  # name options...
    local name=$1
    shift
    x11_launch "$out/$name" "$game" "$@"
    ID=$(x11_wait_window "$TITLE" 30 "$X11_PID")
    [ -n "$ID" ] && x11_focus "$ID"
}

# Waits up to 5 s for the window's "X Y WIDTH HEIGHT" to end in WANT; leaves the last in GEOMETRY.
# shellcheck disable=SC2317  # called through check
geometry_becomes() {  # want
    local deadline=$((SECONDS + 5))
    while :; do
        GEOMETRY=$(x11_window_geometry "$ID")
        [[ "$GEOMETRY" == *"$1" ]] && return 0
        [ $SECONDS -ge $deadline ] && { note "the window is at $GEOMETRY"; return 1; }
        sleep 0.1
    done
}

close_game() {
    press Escape
    x11_wait_exit "$X11_PID" 10
    RC=$?
    x11_stop "$X11_PID"
}

open_game window --window 800x400
check "--window 800x400: the window is 800 x 400" geometry_becomes "800 400"
close_game
check "--window 800x400: Escape ends the game with status 0 (got $RC)" [ "$RC" -eq 0 ]

open_game fullscreen --fullscreen
check "--fullscreen: the window covers the 1280 x 720 screen" geometry_becomes "0 0 1280 720"
close_game
check "--fullscreen: Escape ends the game with status 0 (got $RC)" [ "$RC" -eq 0 ]

x11_wave_recorder_config "$out/al.conf" "$out/muted.wav"
ALSOFT_DRIVERS=wave ALSOFT_CONF="$out/al.conf" open_game mute --mute
sleep 0.5
press z  # the title's confirmation, which sounds at once without --mute
sleep 1
close_game
peak=$(python3 "$here/lib/wav_level.py" peaks "$out/muted.wav" 0 1000 | cut -d' ' -f1)
check "--mute: nothing heard, the title's confirmation included (peak ${peak:-none})" \
    is_true "${peak:-1} < 0.002"

finish_checks x11_cleanup "the outputs are in $out"
