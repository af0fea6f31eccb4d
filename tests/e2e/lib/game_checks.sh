# shellcheck shell=bash
# Checks shared by the tests that play the real game: a tally of ok/FAIL lines and its report at
# the end, a clock counted from the game's launch, key presses that log when they happened, and the
# rule for standard output (nothing but enemy spawn lines). Source after lib/x11.sh.

GAME_FAILURES=0
GAME_T0=""

check() {  # description command...
    local what=$1
    shift
    if "$@"; then
        echo "ok    $what"
    else
        echo "FAIL  $what"
        GAME_FAILURES=$((GAME_FAILURES + 1))
    fi
}

note() { echo "      $*"; }

# Ends the script: runs CLEANUP, then reports the tally, exiting 1 if a check failed.
finish_checks() {  # cleanup-command where-the-evidence-is
    "$1"
    trap - EXIT
    if [ "$GAME_FAILURES" -gt 0 ]; then
        echo "$GAME_FAILURES check(s) failed; $2"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# Seconds since GAME_T0 (set with start_clock just before the launch), to the microsecond.
start_clock() { GAME_T0=$EPOCHREALTIME; }
clock() { awk -v now="$EPOCHREALTIME" -v t0="$GAME_T0" 'BEGIN { printf "%.3f", now - t0 }'; }

# Arithmetic and comparisons on decimal seconds, which bash cannot do itself.
calc() { awk "BEGIN { printf \"%.3f\", $* }"; }
is_true() { awk "BEGIN { exit !($*) }"; }

# Presses KEY for HOLD seconds (the game reads the keys once a frame, so a press must outlast a
# few frames) and leaves the clock at key-down and key-up in PRESSED_DOWN and PRESSED_UP.
PRESSED_DOWN=""
PRESSED_UP=""
# shellcheck disable=SC2034  # read by the tests that source this file
press() {  # key [hold]
    PRESSED_DOWN=$(clock)
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
    PRESSED_UP=$(clock)
}

spawn_line_count() { grep -c '' "$1" 2>/dev/null || true; }

# Waits until FILE holds more than COUNT lines; the game flushes each spawn line as it prints it.
wait_spawn_lines() {  # file count timeout
    local deadline=$((SECONDS + $3))
    while [ "$(spawn_line_count "$1")" -le "$2" ]; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}

# Every line must be "Enemy spawn at X, Z" with X 450 or 750 and Z a whole depth from 100 to 400,
# both printed with six decimals, each ended by a newline; there must be at least one line.
only_spawn_lines() {  # file
    if [ -s "$1" ] && [ -n "$(tail -c 1 "$1")" ]; then
        echo "      the last line has no newline"
        return 1
    fi
    awk '
        /^Enemy spawn at (450|750)\.000000, [1-9][0-9]*\.000000$/ {
            z = substr($5, 1, length($5) - 7) + 0
            if (z >= 100 && z <= 400) { good++; next }
        }
        { bad++; if (bad <= 5) print "      unexpected line " NR ": \"" $0 "\"" }
        END {
            print "      " good + 0 " spawn lines, " bad + 0 " other lines"
            exit !(good > 0 && bad == 0)
        }' "$1"
}

GAME_CHECKS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# True when a screenshot shows the title's two orange bars in the window at (OX, OY).
title_bars() {  # file ox oy
    python3 "$GAME_CHECKS_DIR/screen.py" bars "$1" "$2" "$3" >/dev/null
}

# Takes screenshots into FILE until the bars are shown (WANT 0) or gone (WANT 1), up to TIMEOUT s.
wait_title_bars() {  # file ox oy timeout want
    local deadline=$((SECONDS + $4)) status
    while :; do
        x11_screenshot "$1"
        title_bars "$1" "$2" "$3"
        status=$?
        [ "$status" -eq "$5" ] && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}
