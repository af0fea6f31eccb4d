#!/usr/bin/env bash
# The game played with a game controller: pad_journey (built next to the game) attaches SDL's
# virtual game controller and plays the real frame loop in a real window under Xvfb, judging each
# step from the game's state; it is pulled out with buttons held and plugged in again, and a fifth
# pad costs one warning line.
#   gamepad_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/gamepad"

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
cd "$rundir" || exit 1
x11_launch "$out/pad" "$rundir/pad_journey"
x11_wait_exit "$X11_PID" 60
rc=$?
grep -E '^(ok|FAIL) ' "$out/pad.stdout"
[ -s "$out/pad.stderr" ] && sed 's/^/      stderr: /' "$out/pad.stderr"
# The closing line comes only after the last step: a run cut short cannot pass.
ran_clean() { [ "$rc" -eq 0 ] && [ "$(tail -n 1 "$out/pad.stdout")" = "0 check(s) failed" ]; }
check "pad_journey ran to its end with no failed check (status $rc)" ran_clean
# shellcheck disable=SC2317  # called through check
one_warning() { [ "$(wc -l <"$out/pad.stderr")" -eq 1 ] && grep -q 'already 4 in use; this one is not read' "$out/pad.stderr"; }
check "a fifth pad: one warning line, and nothing else on stderr" one_warning
finish_checks x11_cleanup "the pad run's output in $out"
