#!/usr/bin/env bash
# Records a scripted game in the real window under Xvfb as an animated PNG: the game is seeded
# (DRIFTFANG_SEED) and fed a fixed list of key presses at fixed times while the window's picture is
# grabbed at a steady rate, then scaled by dropping pixels (so the pixel art stays sharp) and put
# together with apngasm. Half size by default, which keeps the file a few megabytes: the scrolling
# desert makes every frame differ from the last almost everywhere.
#   capture.sh <path to driftfang> <output.png> [--seconds S] [--fps F] [--seed N] [--scale PERCENT]
# The game runs in the folder of the binary, which holds gfx/ and sfx/.
set -u
export LC_ALL=C
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lib="$here/../../tests/e2e/lib"
# shellcheck source=../../tests/e2e/lib/x11.sh
source "$lib/x11.sh"

usage() {
    echo "usage: capture.sh <driftfang> <output.png> [--seconds S] [--fps F] [--seed N] [--scale PERCENT]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
game=$(realpath "$1")
output=$2
shift 2
seconds=10
fps=10
seed=415
scale=50
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=${2:?}; shift 2 ;;
        --fps) fps=${2:?}; shift 2 ;;
        --seed) seed=${2:?}; shift 2 ;;
        --scale) scale=${2:?}; shift 2 ;;
        *) usage ;;
    esac
done
[[ $output == *.png ]] || usage

TITLE="QX-415 - Driftfang"
frames=$(awk -v s="$seconds" -v f="$fps" 'BEGIN { printf "%d", s * f + 0.5 }')

# The game as it is played, in seconds from the first grabbed frame (the title): confirm the title
# and the instructions, sail nearer (so shots fly toward the viewer) and fire both shots, sail
# across and fire, turn away and fire both, then end the game with G to show the summary. Keys
# after the last frame are not pressed.
KEYS=$(cat <<'EOF_KEYS'
0.8 tap z
2.0 tap z
2.6 hold Down 3.4
6.1 tap x
6.4 tap z
6.6 hold Left 0.8
7.5 tap x
7.7 hold Up 0.3
8.1 tap z
8.4 tap x
9.2 tap g
EOF_KEYS
)

work=$(mktemp -d)
cleanup() {
    [ -n "${keys_pid:-}" ] && kill "$keys_pid" 2>/dev/null
    x11_cleanup
    rm -rf "$work"
}
trap cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1

cd "$(dirname "$game")" || exit 1
# Its best scores go to the scratch folder: a capture leaves nothing in the home folder.
XDG_DATA_HOME="$work/data" DRIFTFANG_SEED=$seed x11_launch "$work/game" "$game"
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
[ -n "$id" ] || { echo "capture.sh: the game's window did not appear" >&2; tail -n 5 "$work/game.stderr" >&2; exit 1; }
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
x11_focus "$id"
deadline=$((SECONDS + 20))
until import -window root "$work/first.png" && python3 "$lib/screen.py" bars "$work/first.png" "$ox" "$oy" >/dev/null; do
    [ $SECONDS -lt $deadline ] || { echo "capture.sh: the title did not show" >&2; exit 1; }
    sleep 0.1
done

# Sleeps until T seconds after START (both decimal seconds).
sleep_until() {
    local wait
    wait=$(awk -v t="$1" -v s="$2" -v now="$EPOCHREALTIME" 'BEGIN { d = s + t - now; printf "%.3f", (d > 0 ? d : 0) }')
    sleep "$wait"
}

play_keys() {  # start
    local at action key hold
    while read -r at action key hold; do
        sleep_until "$at" "$1"
        case $action in
            tap) xdotool keydown "$key"; sleep 0.1; xdotool keyup "$key" ;;
            hold) xdotool keydown "$key"; sleep "$hold"; xdotool keyup "$key" ;;
        esac
    done <<<"$KEYS"
}

start=$EPOCHREALTIME
play_keys "$start" &
keys_pid=$!
mkdir "$work/frames"
for ((i = 0; i < frames; ++i)); do
    sleep_until "$(awk -v i="$i" -v f="$fps" 'BEGIN { printf "%.3f", i / f }')" "$start"
    printf -v frame '%s/frames/%04d.ppm' "$work" "$i"
    import -window "$id" "$frame" || { echo "capture.sh: cannot grab frame $i" >&2; exit 1; }
done
late=$(awk -v s="$start" -v now="$EPOCHREALTIME" -v n="$frames" -v f="$fps" 'BEGIN { printf "%.2f", now - s - (n - 1) / f }')
kill "$keys_pid" 2>/dev/null
wait "$keys_pid" 2>/dev/null
keys_pid=""
x11_focus "$id"
x11_key_tap Escape
x11_wait_exit "$game_pid" 10 || echo "capture.sh: the game did not end on Escape" >&2

for f in "$work"/frames/*.ppm; do convert "$f" -sample "$scale%" "${f%.ppm}.png" || exit 1; done
apngasm "$work/out.png" "$work"/frames/*.png 1 "$fps" -z0 >"$work/apngasm.log" 2>&1
[ -s "$work/out.png" ] || { echo "capture.sh: apngasm made nothing" >&2; cat "$work/apngasm.log" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
mv "$work/out.png" "$output"
echo "capture.sh: $frames frames at $fps per second (the last grabbed ${late} s late) -> $output ($(stat -c %s "$output") bytes)"
