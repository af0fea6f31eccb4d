# shellcheck shell=bash
# Helpers for end-to-end tests that drive a real window under Xvfb. Source this file from bash.
# Every wait polls with a deadline instead of sleeping a fixed time. Start-up:
#   x11_start_xvfb                  # exports DISPLAY; x11_cleanup (use it in a trap) stops it again
#   x11_launch OUT PROGRAM ARGS...  # runs PROGRAM with stdout to OUT.stdout, stderr to OUT.stderr
#   id=$(x11_wait_window "exact title" 20)

X11_XVFB_PID=""
X11_LAUNCHED_PIDS=""
X11_TMP=""

# Ends a launched program that is still running: politely, then for sure.
x11_stop() {
    kill "$1" 2>/dev/null || return 0
    x11_wait_exit "$1" 3 >/dev/null
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

# Stops whatever these helpers started: launched programs first, then Xvfb.
x11_cleanup() {
    local pid
    for pid in $X11_LAUNCHED_PIDS; do x11_stop "$pid"; done
    X11_LAUNCHED_PIDS=""
    if [ -n "$X11_XVFB_PID" ]; then
        kill "$X11_XVFB_PID" 2>/dev/null
        wait "$X11_XVFB_PID" 2>/dev/null
        X11_XVFB_PID=""
    fi
    [ -n "$X11_TMP" ] && rm -rf "$X11_TMP"
    X11_TMP=""
}

# Starts Xvfb on a display number it picks itself (no clash with other servers) and exports DISPLAY.
x11_start_xvfb() {
    local size=${1:-1280x720x24} deadline=$((SECONDS + 10))
    X11_TMP=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$X11_TMP/display" >"$X11_TMP/xvfb.log" 2>&1 &
    X11_XVFB_PID=$!
    while [ $SECONDS -lt $deadline ]; do
        if [ -s "$X11_TMP/display" ]; then
            DISPLAY=":$(head -n 1 "$X11_TMP/display")"
            export DISPLAY
            return 0
        fi
        kill -0 "$X11_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start:" >&2
    cat "$X11_TMP/xvfb.log" >&2
    return 1
}

# Starts openbox on the display (for what only a window manager does: fullscreen, title bars) and
# waits until it manages the screen. x11_cleanup stops it with the launched programs.
x11_start_wm() {
    local deadline=$((SECONDS + 10))
    openbox --sm-disable >"$X11_TMP/openbox.log" 2>&1 &
    X11_LAUNCHED_PIDS="$X11_LAUNCHED_PIDS $!"
    while [ $SECONDS -lt $deadline ]; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start:" >&2
    cat "$X11_TMP/openbox.log" >&2
    return 1
}

# Prints "LEFT RIGHT TOP BOTTOM": what the window manager draws around the window (0 0 0 0 without one).
x11_frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | awk -F' = ' '/=/ { gsub(",", ""); print $2; found = 1 }
        END { if (!found) print "0 0 0 0" }'
}

# A display number nobody serves, for checking what a program does when its display is gone.
x11_unused_display() {
    local n
    for n in $(seq 90 199); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            echo ":$n"
            return 0
        fi
    done
    return 1
}

# Runs a program in the background with the software OpenGL and silent sound a test wants;
# sets X11_PID. OUT is a path prefix for the .stdout and .stderr files.
x11_launch() {
    local out=$1
    shift
    x11_launch_into "$out.stdout" "$out.stderr" "$@"
}

# The same with standard output and standard error going to the files (or FIFOs) named.
x11_launch_into() {  # stdout stderr program args...
    local stdout=$1 stderr=$2
    shift 2
    LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} "$@" >"$stdout" 2>"$stderr" &
    X11_PID=$!
    X11_LAUNCHED_PIDS="$X11_LAUNCHED_PIDS $X11_PID"
}

# The same with each descriptor of CLOSED (some of 0 1 2) closed, as a launcher may start it; an
# output left open goes to OUT.stdout or OUT.stderr.
x11_launch_closed() {  # closed out program args...
    local closed=" $1 " out=$2
    shift 2
    (
        if [[ $closed == *" 0 "* ]]; then exec 0<&-; fi
        if [[ $closed == *" 1 "* ]]; then exec 1>&-; else exec 1>"$out.stdout"; fi
        if [[ $closed == *" 2 "* ]]; then exec 2>&-; else exec 2>"$out.stderr"; fi
        LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} exec "$@"
    ) &
    X11_PID=$!
    X11_LAUNCHED_PIDS="$X11_LAUNCHED_PIDS $X11_PID"
}

# Prints the id of the visible window whose title is exactly TITLE, waiting up to TIMEOUT seconds;
# with PID, only a window of that process counts.
x11_wait_window() {
    local title=$1 timeout=${2:-20} pid=${3:-} pattern
    pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$+?(){}|/]/\\&/g')\$"
    timeout "$timeout" xdotool search --sync --onlyvisible --all ${pid:+--pid "$pid"} --name "$pattern" 2>/dev/null |
        head -n 1
}

x11_window_title() { xdotool getwindowname "$1"; }

# Prints "X Y WIDTH HEIGHT": the window's inside, in root-window pixels.
x11_window_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF }
        /Height:/ { h = $NF }
        END { print x, y, w, h }'
}

x11_screenshot() { import -window root "$1"; }

# Prints "R,G,B" of the pixel at (X, Y) of a picture file.
x11_pixel() {
    local at="p{$2,$3}"
    convert "$1" -format "%[fx:int(255*$at.r+0.5)],%[fx:int(255*$at.g+0.5)],%[fx:int(255*$at.b+0.5)]" info:
}

# True when colours "R,G,B" and "R,G,B" differ by at most TOLERANCE in every channel.
x11_colour_near() {
    local a=$1 b=$2 tolerance=${3:-0}
    awk -v a="$a" -v b="$b" -v t="$tolerance" 'BEGIN {
        split(a, p, ","); split(b, q, ",")
        for (i = 1; i <= 3; ++i) { d = p[i] - q[i]; if (d < 0) d = -d; if (d > t) exit 1 }
        exit 0 }'
}

# Takes screenshots into FILE until the pixel at (X, Y) is near COLOUR, up to TIMEOUT seconds.
x11_wait_pixel() {
    local file=$1 x=$2 y=$3 colour=$4 timeout=${5:-10} deadline
    deadline=$((SECONDS + timeout))
    while :; do
        x11_screenshot "$file" && x11_colour_near "$(x11_pixel "$file" "$x" "$y")" "$colour" 2 && return 0
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.2
    done
}

# Key presses go to the window that has the input focus.
x11_focus() { timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; }
x11_key_down() { xdotool keydown "$1"; }
x11_key_up() { xdotool keyup "$1"; }

# Presses and releases KEY, holding it long enough for a few frames to see it.
x11_key_tap() {
    xdotool keydown "$1"
    sleep "${2:-0.1}"
    xdotool keyup "$1"
}

# Waits up to TIMEOUT seconds for PID (a child of this shell) to end; returns its exit status,
# or 124 when it is still running.
x11_wait_exit() {
    local pid=$1 timeout=${2:-10} deadline
    deadline=$((SECONDS + timeout))
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && return 124
        sleep 0.1
    done
    wait "$pid"
}

# Writes an OpenAL Soft configuration that records everything played into a 16-bit stereo WAV;
# point ALSOFT_CONF at CONF and ALSOFT_DRIVERS at "wave".
x11_wave_recorder_config() {  # conf wav
    cat >"$1" <<CONF
[general]
drivers = wave
sample-type = int16
channels = stereo
frequency = 44100
[wave]
file = $2
CONF
}
