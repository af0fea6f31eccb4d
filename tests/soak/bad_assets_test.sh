#!/usr/bin/env bash
# Every asset file in turn missing, cut to half its size, or replaced by random bytes of the same
# length: the game must still run through the title into play (600 frames in all) and end cleanly.
#   bad_assets_test.sh <soak binary> <build folder holding gfx/ and sfx/>
set -u
soak=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_case() {  # file mode
    local file=$1 mode=$2
    local dir
    dir="$work/$(echo "$file" | tr '/.' '__')_$mode"
    mkdir -p "$dir"
    cp -r "$build/gfx" "$build/sfx" "$dir/"
    local target="$dir/$file"
    # shellcheck disable=SC2094  # the size is read before the file is cut
    case $mode in
        missing) rm -f "$target" ;;
        truncated) truncate -s $(( $(stat -c %s "$target") / 2 )) "$target" ;;
        garbage) head -c "$(stat -c %s "$target")" /dev/urandom > "$target" ;;
    esac
    if (cd "$dir" && "$soak" --close-at late-play > stdout.txt 2> stderr.txt); then
        rm -rf "$dir"
        return 0
    fi
    echo "FAILED: $file $mode"
    tail -n 20 "$dir/stderr.txt"
    return 1
}
export -f run_case
export soak build work

files=$(cd "$build" && ls gfx/*.png sfx/*.wav)
[ -n "$files" ] || { echo "no assets in $build"; exit 1; }
# shellcheck disable=SC2016  # the inner bash expands them
for f in $files; do for m in missing truncated garbage; do echo "$f $m"; done; done |
    xargs -P "$(nproc)" -n 2 bash -c 'run_case "$0" "$1"'
