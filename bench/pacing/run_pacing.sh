#!/usr/bin/env bash
# Runs the pacing program in a real window under Xvfb (Mesa's software OpenGL), sailing and firing
# with xdotool while it runs, and prints its frame-interval figures.
#   bench/pacing/run_pacing.sh [build folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/../../tests/e2e/lib/x11.sh"
start_xvfb
trap stop_all EXIT
cd "$build"
LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ./pacing &
pacing_pid=$!
wait_for_window "QX-415 - Driftfang" >/dev/null
keys=(Left Right Up Down x z)
while kill -0 "$pacing_pid" 2>/dev/null; do
    key=${keys[RANDOM % ${#keys[@]}]}
    xdotool keydown "$key"; sleep 0.3; xdotool keyup "$key"; sleep 0.1
done
wait "$pacing_pid"
