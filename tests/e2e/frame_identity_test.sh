#!/usr/bin/env bash
# Pictures through the real renderer are the same with and without its shortcuts (rows left out,
# the sky kept), and after its GPU state is rebuilt:
# fixed scenes (title, instructions, play with ships, shots, smoke and a sinking ship, game over,
# the full pool) drawn both ways under Xvfb with Mesa's software OpenGL and compared pixel by pixel.
#   frame_identity_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/identity"  # rundir holds the identity program too

x11_start_xvfb || exit 1
trap x11_cleanup EXIT
cd "$rundir" || exit 1
for run in shortcuts plain rebuilt; do
    LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null timeout 120 ./frame_identity "$run" "$out" \
        >"$out/$run.stdout" 2>"$out/$run.stderr"
    status=$?
    [ "$status" -eq 0 ] || { echo "FAIL  the $run run exited with $status"; cat "$out/$run.stdout" "$out/$run.stderr"; exit 1; }
done
grep '^play scene' "$out/shortcuts.stdout"
./frame_identity compare "$out"
status=$?
rm -f "$out"/*.rgba
exit "$status"
