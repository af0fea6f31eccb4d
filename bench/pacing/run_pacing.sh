#!/usr/bin/env bash
# Runs the pacing program in a real window under Xvfb (Mesa's software OpenGL), sailing and firing
# with xdotool while it runs, and prints its frame-interval and per-frame cost figures.
#   bench/pacing/run_pacing.sh [build folder] [play | fullpool | title]
# For fewer cores run the whole script, the X server included, under taskset:
#   taskset -c 2,3 bench/pacing/run_pacing.sh build play
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
scene=${2:-play}
source "$(dirname "$0")/../../tests/e2e/lib/x11.sh"
x11_start_xvfb
trap x11_cleanup EXIT
cd "$build"
LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ./pacing "$scene" &
pacing_pid=$!
x11_wait_window "QX-415 - Driftfang" 30 >/dev/null
keys=(Left Right Up Down x z)
while kill -0 "$pacing_pid" 2>/dev/null; do
    key=${keys[RANDOM % ${#keys[@]}]}
    xdotool keydown "$key"; sleep 0.3; xdotool keyup "$key"; sleep 0.1
done
wait "$pacing_pid"
