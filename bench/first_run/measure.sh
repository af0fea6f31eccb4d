#!/usr/bin/env bash
# Times a new player's first run: a fresh clone of this repository, then `make run`, until the
# game's window is on an Xvfb screen; the game is then closed with Escape. The packages of
# scripts/deps must be installed already. Extra arguments go to make (e.g. JOBS=2).
#   bench/first_run/measure.sh [make arguments...]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)
# shellcheck source=../../tests/e2e/lib/x11.sh
source "$repo/tests/e2e/lib/x11.sh"

clone=$(mktemp -d)
trap 'x11_cleanup; rm -rf "$clone"' EXIT
x11_start_xvfb 1280x720x24 || exit 1

start=$EPOCHREALTIME
git clone -q "$repo" "$clone/driftfang" || exit 1
cd "$clone/driftfang" || exit 1
x11_launch "$clone/make" make run "$@"
make_pid=$X11_PID
id=$(x11_wait_window "QX-415 - Driftfang" 600)
shown=$EPOCHREALTIME
[ -n "$id" ] || { echo "no window; the end of make's output:"; tail -n 20 "$clone/make.stdout" "$clone/make.stderr"; exit 1; }
x11_focus "$id"
x11_key_tap Escape
x11_wait_exit "$make_pid" 20
awk -v a="$start" -v b="$shown" 'BEGIN { printf "fresh clone to window with make run: %.1f s\n", b - a }'
grep -c "Building CXX" "$clone/make.stdout" | sed 's/^/C++ files compiled: /'
