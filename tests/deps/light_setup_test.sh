#!/usr/bin/env bash
# A player's set-up: what `scripts/deps` installs without --test, and the game configured, built
# and played with none of the test tools. The packages it would install, with everything they
# depend on, must hold no compiler but the game's, no browser, no emulator and no test library;
# CMake, with every test tool's find disabled, must say in one line each what it leaves out, build
# the game and its data, and `make test` must stop before building, in one line naming every
# missing tool and the command that installs them. The game so built shows its title and ends
# with status 0 on Escape.
#   light_setup_test.sh <source folder> <output folder> [build jobs]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/../e2e/lib/e2e.sh"
source_dir=$(realpath "$1")
e2e_output "$2"
jobs=${3:-2}
TITLE="QX-415 - Driftfang"
# No player needs these: the web and Windows toolchains, the browser, clang, and the test libraries
# and tools.
FORBIDDEN='^(emscripten|chromium|chromium-.*|nodejs|wine|wine64|wine32|clang|clang-[0-9]+|clang-format.*|libclang.*|libgtest-dev|libgmock-dev|googletest|libbenchmark-dev|xvfb|xdotool|lintian|python3-websocket|g\+\+-mingw-w64.*)$'

build="$out/build"
cleanup() {
    x11_cleanup
    rm -rf "$build"
}
trap cleanup EXIT
finish() { finish_checks cleanup "logs in $out"; }

# ---- the packages ------------------------------------------------------------------------------------

"$source_dir/scripts/deps" --list >"$out/play.txt"
check "scripts/deps --list names the player's packages ($(paste -sd ' ' "$out/play.txt"))" [ -s "$out/play.txt" ]
"$source_dir/scripts/deps" --test --list >"$out/test.txt"
# With everything each package depends on, as apt would install it on a fresh system.
closure() {  # list file
    # shellcheck disable=SC2046  # one package a word
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
        --no-enhances $(cat "$1") 2>/dev/null | grep -v '^ ' | tr -d '<>' | sort -u
}
closure "$out/play.txt" >"$out/play-closure.txt"
check "apt resolves the player's packages ($(grep -c '' "$out/play-closure.txt") with their dependencies)" \
    [ "$(grep -c '' "$out/play-closure.txt")" -gt "$(grep -c '' "$out/play.txt")" ]
none_forbidden() {  # file
    local found
    found=$(grep -E "$FORBIDDEN" "$1" | paste -sd ' ')
    [ -z "$found" ] || { note "among them: $found"; return 1; }
}
check "no browser, emulator, clang, emscripten or test library among them" none_forbidden "$out/play-closure.txt"
every_player_package_in() {  # file
    local p ok=0
    while read -r p; do grep -qx "$p" "$1" || { note "--test lacks $p"; ok=1; }; done <"$out/play.txt"
    return $ok
}
check "scripts/deps --test installs the player's packages too" every_player_package_in "$out/test.txt"
check "scripts/deps --test installs the test tools the player goes without" \
    bash -c "grep -Eq '^(emscripten|chromium|libgtest-dev|clang-format|lintian)$' '$out/test.txt'"

# ---- configured and built without a test tool ----------------------------------------------------------

cmake -S "$source_dir" -B "$build" -DDRIFTFANG_FIND_TEST_TOOLS=OFF >"$out/configure.log" 2>&1
check "CMake configures with no test tool found" [ $? -eq 0 ]
grep ' not found: ' "$out/configure.log" | sed 's/^-- //' >"$out/left-out.txt"
one_status_line_each() {
    local tool ok=0
    for tool in GoogleTest "Google Benchmark" clang-format clang emscripten chromium Xvfb lintian; do
        [ "$(grep -c "^$tool not found: " "$out/left-out.txt")" -eq 1 ] || { note "no one line for $tool"; ok=1; }
    done
    return $ok
}
check "one status line for each missing tool ($(grep -c '' "$out/left-out.txt") lines)" one_status_line_each

make -s -C "$source_dir" test-tools BUILD="$build" >"$out/make-test.stdout" 2>"$out/make-test.stderr"
rc=$?
note "$(grep -v '^make: ' "$out/make-test.stderr")"
check "make test stops before building (status $rc)" [ "$rc" -ne 0 ]
names_every_missing_tool() {
    local line tool ok=0
    line=$(grep '^make test: missing ' "$out/make-test.stderr")
    # shellcheck disable=SC2016  # the backquotes are the line's own text
    [[ $line == *'`scripts/deps --test` installs them'* ]] || { note "no install command in: $line"; ok=1; }
    while IFS= read -r tool; do
        [[ $line == *"${tool%% not found:*}"* ]] || { note "not named: ${tool%% not found:*}"; ok=1; }
    done <"$out/left-out.txt"
    return $ok
}
check "make test says in one line what is missing and how to install it" names_every_missing_tool

cmake --build "$build" -j "$jobs" --target driftfang >"$out/build.log" 2>&1
check "the game and its data build" [ $? -eq 0 -a -x "$build/driftfang" -a -f "$build/gfx/tex_ship.png" ]
[ -x "$build/driftfang" ] || { tail -n 20 "$out/build.log"; finish; }

x11_start_xvfb 1280x720x24 || exit 1
cd "$build" || exit 1
x11_launch "$out/game" ./driftfang
game_pid=$X11_PID
id=$(x11_wait_window "$TITLE" 30 "$game_pid")
check "the game's window appears" [ -n "$id" ]
[ -n "$id" ] || finish
read -r ox oy _ <<<"$(x11_window_geometry "$id")"
wait_title_bars "$out/title.png" "$ox" "$oy" 20 0
check "title: the orange bars along the top and bottom" [ $? -eq 0 ]
x11_focus "$id"
press Escape
x11_wait_exit "$game_pid" 10
rc=$?
check "Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
x11_stop "$game_pid"
finish
