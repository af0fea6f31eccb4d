#!/usr/bin/env bash
# The real game started in copies of its asset folders in which one file is broken, one row of the
# table each, every row on its own Xvfb, a few rows at a time. For every row the game must reach
# the title within a few seconds and stay up, keep its frame rate, stay under a memory bound, name
# the broken file in exactly the warning lines the row expects, and end with status 0 on Escape.
#   bad_assets_e2e_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/bad_assets"

TITLE_WITHIN=8  # seconds from the launch to the title, loading included
STAY_UP=3       # seconds on the title before the checks, in which the frame rate is measured
REPORT_FRAMES=30  # the game reports its frame rate every this many frames
MIN_FPS=50        # of the 60 the game keeps; a 5 x 5 desert layer once cost more than half of them
# The game peaks at about 120 MB resident (llvmpipe's buffers included). A picture the reader
# accepts is at most 16 M pixels, 64 MB decoded plus as much again in the GL texture, so a game
# with one bad file stays under 300 MB; a file read without bound goes far beyond.
RESIDENT_BOUND_KB=$((300 * 1024))
# Address space: with two llvmpipe threads the game maps about 800 MB. A decoder that allocates
# what a lying header claims (16 GiB for the BMP row) shows here even when it touches little of it.
ADDRESS_BOUND_KB=$((2 * 1024 * 1024))
# Rows at a time: a game on the title keeps about one and a half cores busy (two software-rendering
# threads), and the frame rate is only worth checking while the rows leave cores to spare.
PARALLEL=$(($(nproc) / 4))
[ "$PARALLEL" -lt 1 ] && PARALLEL=1
[ "$PARALLEL" -gt 3 ] && PARALLEL=3
TINY_COLOUR=32,128,255

# name | file replaced | how | lines naming the file | screen check
ROWS=(
    "folder|gfx/tex_desert.png|make_folder|1|"
    "fifo|gfx/tex_sparkle.png|make_fifo|1|"
    "dev-zero|gfx/tex_emoji.png|link_dev_zero|1|"
    "empty|gfx/tex_skull.png|make_empty|1|"
    "truncated-png|gfx/tex_sprites.png|cut_in_half|1|"
    "gif-as-png|gfx/tex_candy.png|put_gif|1|"
    "bmp-as-png|gfx/tex_smoke.png|put_bmp_header|1|"
    "xpm-as-png|gfx/tex_pumpkin.png|put_xpm|1|"
    "png-huge-header|gfx/tex_chunks.png|put_png_huge|1|"
    "wav-lying-size|sfx/005.wav|put_wav_lying|1|"
    "tiny-desert|gfx/tex_desert2.png|put_1x1|0|colour $TINY_COLOUR 0.25 0,172,1200,7"
    "small-desert|gfx/tex_desert.png|put_5x5|0|colour $TINY_COLOUR 0.25 0,182,1200,16"
    "font-no-grid|gfx/16x_bubble.png|put_no_grid|1|"
)

# ---- the ways a file is broken: each takes the path of the file to replace --------------------------
make_folder() { rm -f "$1" && mkdir "$1"; }
make_fifo() { rm -f "$1" && mkfifo "$1"; }
link_dev_zero() { ln -sf /dev/zero "$1"; }
make_empty() { : >"$1"; }
cut_in_half() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }
put_gif() { convert -size 16x16 gradient:red-blue "gif:$1"; }  # about 160 bytes
put_xpm() { convert -size 2x2 xc:red "xpm:$1"; }
put_bmp_header() { python3 "$here/lib/bad_files.py" bmp-header "$1"; }
put_png_huge() { python3 "$here/lib/bad_files.py" png-huge "$1"; }
put_wav_lying() { python3 "$here/lib/bad_files.py" wav-lying "$1" "$1.new" && mv "$1.new" "$1"; }
put_1x1() { convert -size 1x1 "xc:rgb($TINY_COLOUR)" "PNG32:$1"; }
put_5x5() { convert -size 5x5 "xc:rgb($TINY_COLOUR)" "PNG32:$1"; }  # 52 repeats across a 256-wide window
put_no_grid() { convert -size 96x32 xc:white "PNG32:$1"; }  # glyph-coloured, without a key colour

# ---- one row ---------------------------------------------------------------------------------------

# Kills the game as soon as it goes past a memory bound, so that a run gone wrong cannot take the
# machine's memory; the peaks are checked again at the end, as /proc keeps them.
watch_memory() {  # pid marker
    local rss size
    while read -r rss size < <(awk '/^VmRSS:/ { r = $2 } /^VmSize:/ { s = $2 } END { print r, s }' \
        "/proc/$1/status" 2>/dev/null) && [ -n "$rss" ]; do
        if [ "$rss" -gt "$RESIDENT_BOUND_KB" ] || [ "$size" -gt "$ADDRESS_BOUND_KB" ]; then
            echo "resident $rss kB, address space $size kB" >"$2"
            kill -9 "$1"
            return
        fi
        sleep 0.05
    done
}

frame_reports() { grep -E '^driftfang: frame report: [0-9]+ frames in [0-9.]+ s$' "$1"; }

title_shows() { python3 "$here/lib/screen.py" bars "$1" "$2" "$3" >/dev/null; }

run_row() {  # name file how lines look
    local name=$1 file=$2 how=$3 lines=$4 look=$5
    local dir="$work/$name" log="$out/$name" pid id ox=0 oy=0 rc took peaks fps named
    mkdir -p "$dir" "$log"
    cp -r "$rundir/gfx" "$rundir/sfx" "$dir/"
    "$how" "$dir/$file" || { check "$name: the bad $file is made" false; return; }
    x11_start_xvfb 1280x720x24 || { check "$name: Xvfb starts" false; return; }
    cd "$dir" || return
    start_clock
    DRIFTFANG_FRAME_REPORT=$REPORT_FRAMES LP_NUM_THREADS=2 x11_launch "$log/game" "$game"
    pid=$X11_PID
    watch_memory "$pid" "$log/killed" &
    local deadline=$((SECONDS + TITLE_WITHIN))
    id=$(x11_wait_window "$TITLE" "$TITLE_WITHIN" "$pid")
    [ -n "$id" ] && read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    until [ -n "$id" ] && x11_screenshot "$log/title.png" && title_shows "$log/title.png" "$ox" "$oy"; do
        [ $SECONDS -ge $deadline ] && break
        sleep 0.2
    done
    took=$(clock)
    check "$name: the title shows within $TITLE_WITHIN s (after $took s)" title_shows "$log/title.png" "$ox" "$oy"
    if [ -s "$log/killed" ] || ! kill -0 "$pid" 2>/dev/null || [ -z "$id" ]; then
        check "$name: the game runs on ($(cat "$log/killed" 2>/dev/null || echo "gone or without a window"))" false
        tail -n 3 "$log/game.stderr" | sed 's/^/      stderr: /'
        x11_cleanup
        return
    fi
    # Screenshots hold up the X server, and so the game's presents: the frame rate is taken from
    # the reports of the quiet time on the title, but for the first, which may have begun earlier.
    local reports_before
    reports_before=$(frame_reports "$log/game.stderr" | grep -c '')
    sleep "$STAY_UP"
    frame_reports "$log/game.stderr" | tail -n +$((reports_before + 2)) >"$log/frame-rate"
    check "$name: still on the title $STAY_UP s later" title_shows "$log/title.png" "$ox" "$oy"
    if [ -n "$look" ]; then
        x11_screenshot "$log/look.png"
        # shellcheck disable=SC2086  # the row's check is a command and its words
        check "$name: the screen shows $look" python3 "$here/lib/screen.py" ${look%% *} "$log/look.png" \
            "$ox" "$oy" ${look#* }
    fi
    peaks=$(awk '/^VmHWM:/ { r = $2 } /^VmPeak:/ { s = $2 } END { print r, s }' "/proc/$pid/status" 2>/dev/null)
    read -r rss size <<<"$peaks"
    check "$name: peak memory ${rss:-?} kB resident, ${size:-?} kB mapped (bounds $RESIDENT_BOUND_KB, $ADDRESS_BOUND_KB)" \
        is_true "${rss:-999999999} < $RESIDENT_BOUND_KB && ${size:-999999999} < $ADDRESS_BOUND_KB"
    x11_focus "$id"
    press Escape
    x11_wait_exit "$pid" 5
    rc=$?
    check "$name: Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
    x11_stop "$pid"
    # The median of the half-second reports: one report held up by a busy machine does not count,
    # a cost paid on every frame does.
    fps=$(awk '{ print $4 / $7 }' "$log/frame-rate" | sort -n | awk '{ v[NR] = $1 }
        END { if (NR) printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; else print 0 }')
    check "$name: at least $MIN_FPS frames a second on the title (median $fps of $(grep -c '' "$log/frame-rate") reports)" \
        is_true "$fps >= $MIN_FPS"
    named=$(grep -cF "$file" "$log/game.stderr")
    check "$name: $file is named in $lines warning line(s) (got $named)" [ "$named" -eq "$lines" ]
    grep -F "$file" "$log/game.stderr" | head -n 3 | sed 's/^/      /'
    x11_cleanup
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each row runs in its own shell, with its own display, and leaves its lines and its count of
# failed checks; the rows are printed in table order once all are done.
running=0
for i in "${!ROWS[@]}"; do
    IFS='|' read -r name file how lines look <<<"${ROWS[$i]}"
    (
        GAME_FAILURES=0
        trap x11_cleanup EXIT
        run_row "$name" "$file" "$how" "$lines" "$look"
        echo "$GAME_FAILURES" >"$work/$i.failures"
    ) >"$work/$i.log" 2>&1 &
    running=$((running + 1))
    if [ "$running" -ge "$PARALLEL" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failures=0
for i in "${!ROWS[@]}"; do
    echo "---- ${ROWS[$i]%%|*}"
    cat "$work/$i.log"
    failures=$((failures + $(cat "$work/$i.failures" 2>/dev/null || echo 1)))
done
if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed; screenshots and logs in $out"
    exit 1
fi
echo "all checks passed"
