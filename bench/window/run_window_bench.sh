#!/usr/bin/env bash
# Runs the window benchmarks under Xvfb (Mesa's software OpenGL), passing on any Google Benchmark
# options, e.g. --benchmark_repetitions=5 --benchmark_report_aggregates_only=true.
#   bench/window/run_window_bench.sh [build folder] [benchmark options...]
# Scenes: 0 title, 1 instructions, 2 play, 3 game over, 4 full pool in play. Shortcuts: the bits of
# the renderer's plan in force, 1 rows sampling only clear texels left out, 2 rows covered later
# left out, 4 the sky kept and copied: 7 all (as the game draws), 0 none, 6, 5 and 3 all but one.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
source "$(dirname "$0")/../../tests/e2e/lib/x11.sh"
x11_start_xvfb
trap x11_cleanup EXIT
cd "$build"
LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null ./window_bench "$@" 2> >(grep -v '^Enemy spawn' >&2) | grep -v '^Enemy spawn'
