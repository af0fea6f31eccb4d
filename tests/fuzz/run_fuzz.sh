#!/usr/bin/env bash
# One fuzz target for a bounded time: first every committed regression input once, then a fresh
# corpus seeded with the game's own assets, fuzzed for SECONDS. A crash, a leak, a timeout (an
# input that takes over 10 s) or memory beyond 2 GiB fails the run and leaves the input in WORK.
#   run_fuzz.sh FUZZER SECONDS WORK REGRESSION_DIR SEED_FILE...
# FUZZ_RUN_SECONDS in the environment (make fuzz) replaces SECONDS.
set -u
fuzzer=$1 seconds=${FUZZ_RUN_SECONDS:-$2} work=$3 regressions=$4
shift 4
rm -rf "$work"
mkdir -p "$work/corpus"
cp "$@" "$work/corpus/" || { echo "no seed files: $*"; exit 1; }

# The loaders' own warning lines, millions of them, are the expected outcome; keep the log to the
# fuzzer's and the sanitizers' lines.
quiet() { grep -av '^driftfang: '; }

dict=$(dirname "$0")/$(basename "$fuzzer" | sed 's/^fuzz_//; s/^font$/png/').dict
options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/")
[ -f "$dict" ] && options+=(-dict="$dict")
replay=$(find "$regressions" -type f ! -name README.md 2>/dev/null | sort)
if [ -n "$replay" ]; then
    echo "replaying $(echo "$replay" | wc -l) regression inputs from $regressions"
    # shellcheck disable=SC2086
    "$fuzzer" "${options[@]}" $replay 2>&1 | quiet > "$work/replay.log"
    [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "FAILED: a regression input fails again"; tail -n 40 "$work/replay.log"; exit 1; }
fi
echo "fuzzing $(basename "$fuzzer") for $seconds s from $(find "$work/corpus" -type f | wc -l) seeds"
"$fuzzer" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" 2>&1 | quiet > "$work/fuzz.log"
if [ "${PIPESTATUS[0]}" -ne 0 ]; then
    echo "FAILED: the fuzzer found an input; it is in $work (crash-*, leak-*, timeout-* or oom-*)"
    grep -A 30 -m 1 "ERROR\|==ERROR\|runtime error\|deadly signal\|out-of-memory\|timeout" "$work/fuzz.log" | head -n 60
    exit 1
fi
grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov:" "$work/fuzz.log" | tail -n 3
echo "ok     $(basename "$fuzzer"): no finding in $seconds s"
