#!/usr/bin/env bash
# The window scales its picture: the fixed test picture (window_pattern, built next to the game) is
# screenshot at 1200 x 600, then the window is resized under a window manager. At 2400 x 1200 the
# window must show that picture scaled by 2, pixel for pixel; at 1500 x 900 the picture fitted to
# 1500 x 750, nearest sampled, with black bars of 75 rows above and below.
#   scaling_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/scaling"
pattern="$rundir/window_pattern"

failures=0
check() {  # description command...
    local what=$1
    shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        failures=$((failures + 1))
    fi
}

trap x11_cleanup EXIT
# The window manager must manage the screen before the window maps: a window mapped while openbox is
# still starting may never be shown.
x11_start_xvfb 2600x1400x24 && x11_start_wm || exit 1

# The window's inside cut out of a root screenshot, once the last colour bar shows at (X, Y).
window_picture() {  # id name bar-x bar-y
    local x y w h
    x11_wait_pixel "$out/$2-root.png" 0 0 0,0,0 1 >/dev/null
    read -r x y w h <<<"$(x11_window_geometry "$1")"
    x11_wait_pixel "$out/$2-root.png" $((x + $3)) $((y + $4)) 220,113,35 15 || return 1
    read -r x y w h <<<"$(x11_window_geometry "$1")"
    x11_screenshot "$out/$2-root.png"
    convert "$out/$2-root.png" -crop "${w}x${h}+$x+$y" +repage "$out/$2.png"
}

# Pixels of two pictures of one size that differ at all.
differing() {  # a b
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
}

# Every pixel of SCALED must be the 1x picture's texel under its centre. A centre exactly on a
# texel edge (every fifth row and column at 1.25) may go either way, by the rasteriser's rounding.
nearest_sampled() {  # 1x scaled
    python3 - "$1" "$2" <<'PY'
import subprocess, sys
def load(path):
    w, h = map(int, subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True).stdout.split())
    return w, h, subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
sw, sh, small = load(sys.argv[1])
w, h, big = load(sys.argv[2])
def texel(i, size, source):
    at = (i + 0.5) * source / size
    return int(at), abs(at - round(at)) < 1e-9
wrong = edges = 0
for y in range(h):
    ty, on_y = texel(y, h, sh)
    for x in range(w):
        tx, on_x = texel(x, w, sw)
        got = big[3 * (y * w + x):3 * (y * w + x) + 3]
        want = small[3 * (ty * sw + tx):3 * (ty * sw + tx) + 3]
        if got == want:
            continue
        others = [small[3 * (yy * sw + xx):3 * (yy * sw + xx) + 3]
                  for yy in {ty, ty - on_y} for xx in {tx, tx - on_x}]
        if (on_x or on_y) and got in others:
            edges += 1
        else:
            wrong += 1
print(f"{wrong} pixels wrong ({edges} centres on a texel edge went the other way)")
PY
}

resize_to() {  # id width height
    xdotool windowsize "$1" "$2" "$3"
    local deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(x11_window_geometry "$1" | awk '{ print $3 "x" $4 }')" = "$2x$3" ] && return 0
        sleep 0.2
    done
    return 1
}

size_is() {  # picture WxH
    [ "$(identify -format '%wx%h' "$1")" = "$2" ]
}

x11_launch "$out/pattern" "$pattern"
X11_LAUNCHED_PIDS="$X11_PID $X11_LAUNCHED_PIDS"
id=$(x11_wait_window "$TITLE" 30 "$X11_PID")
if [ -z "$id" ]; then
    echo "FAIL  the test picture's window did not appear"
    kill -0 "$X11_PID" 2>/dev/null && echo "      it is still running" || echo "      it has ended"
    tail -n 5 "$out/pattern.stderr"
    xwininfo -root -tree | grep -F '"' | head -n 10 | sed 's/^/      /'
    exit 1
fi

check "1x: the picture shows at 1200 x 600" window_picture "$id" 1x 1150 500
check "1x: the inside is 1200 x 600" size_is "$out/1x.png" 1200x600

check "2x: the window takes 2400 x 1200" resize_to "$id" 2400 1200
check "2x: the picture shows" window_picture "$id" 2x 2300 1000
convert "$out/1x.png" -sample 200% "$out/1x-doubled.png"
apart=$(differing "$out/2x.png" "$out/1x-doubled.png")
check "2x: the 1x picture scaled by 2, pixel for pixel ($apart pixels differ)" [ "$apart" = 0 ]

check "fitted: the window takes 1500 x 900" resize_to "$id" 1500 900
check "fitted: the picture shows" window_picture "$id" fitted 1437 700
convert "$out/fitted.png" -crop 1500x750+0+75 +repage "$out/fitted-picture.png"
said=$(nearest_sampled "$out/1x.png" "$out/fitted-picture.png")
check "fitted: rows 75..824 are the picture nearest sampled to 1500 x 750, aspect kept: $said" \
    [ "${said%% *}" = 0 ]
for bar in 1500x75+0+0 1500x75+0+825; do
    colours=$(convert "$out/fitted.png" -crop "$bar" +repage -unique-colors -format '%w %[pixel:p{0,0}]' info:)
    check "fitted: the letterbox $bar is black (got $colours)" [ "$colours" = "1 srgb(0,0,0)" ]
done

x11_focus "$id"
x11_key_tap Escape 0.1
x11_wait_exit "$X11_PID" 10
rc=$?
check "Escape ends it with status 0 (got $rc)" [ "$rc" -eq 0 ]

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed; screenshots and logs in $out"
    exit 1
fi
echo "all checks passed"
