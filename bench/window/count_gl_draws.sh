#!/usr/bin/env bash
# GL draws per frame as GL sees them: the pacing program's scripted scene (1800 frames, no keys)
# traced by apitrace under Xvfb, and the draw calls in the trace (glDrawElements, glDrawArrays and
# their variants) divided by the presents (glXSwapBuffers). It counts what reaches the GL library,
# whoever issued it, so builds drawing in different ways compare alike.
#   bench/window/count_gl_draws.sh <build folder> [play | fullpool | title]...
set -euo pipefail
build=$(cd "$1" && pwd)
shift
source "$(dirname "$0")/../../tests/e2e/lib/x11.sh"
x11_start_xvfb
trap x11_cleanup EXIT
trace=$(mktemp -d)
cd "$build"
for scene in "$@"; do
    LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null apitrace trace -o "$trace/t.trace" ./pacing "$scene" >/dev/null 2>&1
    apitrace dump "$trace/t.trace" 2>/dev/null | awk -v s="$scene" '
        / glDraw(Elements|Arrays|RangeElements)[A-Za-z]*\(/ { draws++ }
        / glXSwapBuffers\(/ { swaps++ }
        END { printf "%s: %d draws in %d frames, %.1f a frame\n", s, draws, swaps, swaps ? draws / swaps : 0 }'
    rm -f "$trace/t.trace"
done
rm -rf "$trace"
