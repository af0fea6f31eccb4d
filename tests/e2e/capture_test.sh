#!/usr/bin/env bash
# The capture of a short scripted game (3 s at 5 frames a second, half size): an animated PNG of
# exactly 15 frames of 600 x 300, each 1/5 s, every one different from the one before, starting on
# the title (its bars show) and ending past it, on the instructions the script has reached by then.
#   capture_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/capture"

FRAMES=15
SIZE=600x300

bash "$here/../../tools/capture/capture.sh" "$game" "$out/short.png" --seconds 3 --fps 5 >"$out/capture.log" 2>&1
rc=$?
check "capture.sh records the short game (status $rc: $(tail -n 1 "$out/capture.log"))" [ "$rc" -eq 0 ]
[ -s "$out/short.png" ] || { echo "no animation"; exit 1; }

# apngdis writes the frames, each fully composed, next to the file it reads.
mkdir "$out/frames"
cp "$out/short.png" "$out/frames/short.png"
apngdis "$out/frames/short.png" frame >"$out/apngdis.log" 2>&1
frames=("$out"/frames/frame*.png)
check "$FRAMES frames (got ${#frames[@]})" [ ${#frames[@]} -eq "$FRAMES" ]

every_frame_sized() {
    local f ok=0
    for f in "${frames[@]}"; do
        [ "$(identify -format %wx%h "$f")" = "$SIZE" ] || { note "$(basename "$f"): $(identify -format %wx%h "$f")"; ok=1; }
    done
    return $ok
}
check "every frame is $SIZE" every_frame_sized
check "every frame lasts 1/5 s" bash -c "! grep -L '^delay=1/5\$' '$out'/frames/frame*.txt | grep -q ."

each_differs_from_the_last() {
    local f previous="" signature same=0
    for f in "${frames[@]}"; do
        signature=$(identify -format %# "$f")
        [ "$signature" = "$previous" ] && { note "$(basename "$f") repeats the frame before"; same=1; }
        previous=$signature
    done
    return $same
}
check "every frame differs from the one before" each_differs_from_the_last

# Back to window size, pixel for pixel, for the title's bar check.
convert "${frames[0]}" -sample 200% "$out/first.png"
convert "${frames[-1]}" -sample 200% "$out/last.png"
title_bars "$out/first.png" 0 0
check "the first frame is the title, its bars showing" [ $? -eq 0 ]
title_bars "$out/last.png" 0 0
check "the last frame is past the title" [ $? -ne 0 ]

finish_checks x11_cleanup "the animation, its frames and the log are in $out"
