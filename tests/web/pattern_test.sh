#!/usr/bin/env bash
# Draws the fixed test picture through the SDL backend in a real window under Xvfb, keeps its
# screenshot, then has pattern_test.py draw it through the web backend in headless Chromium and
# compare the two; the same page then checks the keys and the focus.
#   pattern_test.sh <native window_pattern> <web build folder> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/../e2e/lib/e2e.sh"

e2e_begin "$1" "$3/web-pattern"
pattern=$game
web_pattern="$2/web-test/pattern"
[ -f "$web_pattern/driftfang.wasm" ] || { echo "FAIL  no web build in $2 (make web makes it)"; exit 1; }

trap x11_cleanup EXIT
x11_start_xvfb 1280x720x24 || exit 1
x11_launch "$out/sdl" "$pattern"
id=$(x11_wait_window "$TITLE" 30 "$X11_PID")
[ -n "$id" ] || { echo "FAIL  the SDL test picture's window did not appear"; exit 1; }
read -r x y w h <<<"$(x11_window_geometry "$id")"
# The last bar is drawn with the rest of the frame: once it shows, the whole picture is there.
x11_wait_pixel "$out/sdl-root.png" $((x + 1150)) $((y + 500)) 220,113,35 15 ||
    { echo "FAIL  the SDL test picture did not show"; exit 1; }
convert "$out/sdl-root.png" -crop "${w}x${h}+$x+$y" +repage "$out/pattern-sdl.png"
x11_cleanup
trap - EXIT
unset DISPLAY  # Chromium runs headless; the Xvfb it would otherwise try is gone

exec "$here/run.sh" pattern_test.py "$web_pattern" "$out/pattern-sdl.png" "$out"
