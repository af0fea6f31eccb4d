#!/usr/bin/env bash
# The display goes away under the running game: the X server ends, is killed outright, or the
# server closes the game's connection (xkill on its window). Each time the game must be gone within
# 2 seconds, with a non-zero status of its own (not a signal), and say so in one line on standard
# error, with nothing else after the start-up: no Xlib message, no crash report.
#   display_loss_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/display_loss"

GONE_WITHIN=2
LOST_LINE='^driftfang: lost the display :[0-9]+; the game ends$'

# name | how the display goes
CASES=(
    "server-ends|kill -TERM \$X11_XVFB_PID"
    "server-killed|kill -KILL \$X11_XVFB_PID"
    "window-killed|xkill -id \$id"
)

only_line_matches() {  # file pattern
    [ "$(grep -c '' "$1")" -eq 1 ] && grep -Eq "$2" "$1"
}

trap x11_cleanup EXIT
cd "$rundir" || exit 1

for row in "${CASES[@]}"; do
    name=${row%%|*}
    action=${row#*|}
    echo "---- $name"
    x11_start_xvfb 1280x720x24 || exit 1
    x11_launch "$out/$name" "$game"
    pid=$X11_PID
    id=$(x11_wait_window "$TITLE" 30 "$pid")
    if [ -z "$id" ]; then
        check "$name: the window appears" false
        x11_cleanup
        continue
    fi
    read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    deadline=$((SECONDS + 20))
    until x11_screenshot "$out/$name.png" && python3 "$here/lib/screen.py" bars "$out/$name.png" "$ox" "$oy" \
        >/dev/null; do
        [ $SECONDS -ge $deadline ] && break
        sleep 0.2
    done
    sleep 0.5
    lines_before=$(grep -c '' "$out/$name.stderr")
    start_clock
    eval "$action" >/dev/null 2>&1
    x11_wait_exit "$pid" 5
    rc=$?
    took=$(clock)
    check "$name: the game is gone within $GONE_WITHIN s (after $took s)" \
        is_true "$rc != 124 && $took <= $GONE_WITHIN"
    check "$name: it ends with a non-zero status of its own (got $rc)" is_true "$rc != 0 && $rc < 124"
    check "$name: it is no longer there to use a CPU" [ ! -e "/proc/$pid" ]
    tail -n +$((lines_before + 1)) "$out/$name.stderr" >"$out/$name.after"
    sed 's/^/      stderr: /' "$out/$name.after"
    check "$name: one line on standard error says the display was lost, and nothing else" \
        only_line_matches "$out/$name.after" "$LOST_LINE"
    x11_stop "$pid"
    x11_cleanup
done

finish_checks x11_cleanup "logs in $out"
