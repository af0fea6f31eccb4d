#!/usr/bin/env bash
# The real binary's command line: --help and --version answer on standard output with status 0
# and open no window; an unknown option or a nonsense window size gets one line and the usage on
# standard error and status 2. No display is given, so an answer that tried to open the window
# would fail on it.
#   command_line_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/command_line"
changelog="$here/../../packaging/changelog"

run() {  # name args...: status in RC, output in out/NAME.stdout and .stderr
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr"
    RC=$?
}

lines() { grep -c '' "$1"; }

run help --help
check "--help: status 0 (got $RC)" [ "$RC" -eq 0 ]
check "--help: the usage on standard output" grep -q '^usage: driftfang' "$out/help.stdout"
for word in --version --fullscreen "--window WxH" --mute "P " "M " DRIFTFANG_SEED; do
    check "--help: lists $word" grep -q -- "$word" "$out/help.stdout"
done
check "--help: nothing on standard error" [ ! -s "$out/help.stderr" ]

version=$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$changelog")
run version --version
check "--version: status 0 (got $RC)" [ "$RC" -eq 0 ]
check "--version: \"driftfang $version\", the changelog's version (said \"$(cat "$out/version.stdout")\")" \
    [ "$(cat "$out/version.stdout")" = "driftfang $version" ]

for bad in "--bogus" "--window 0x0" "--window 1280" "--window" "extra"; do
    name=bad-${bad//[^a-z0-9]/_}
    # shellcheck disable=SC2086  # the case's words are the arguments
    run "$name" $bad
    check "driftfang $bad: status 2 (got $RC)" [ "$RC" -eq 2 ]
    check "driftfang $bad: nothing on standard output" [ ! -s "$out/$name.stdout" ]
    check "driftfang $bad: one line saying what is wrong, then the usage: $(head -n 1 "$out/$name.stderr")" \
        grep -q '^usage: driftfang' <(sed -n '2p' "$out/$name.stderr")
    check "driftfang $bad: the usage is the --help text" \
        [ "$(tail -n +2 "$out/$name.stderr")" = "$(cat "$out/help.stdout")" ]
done
note "the usage is $(lines "$out/help.stdout") lines"

finish_checks true "the outputs are in $out"
