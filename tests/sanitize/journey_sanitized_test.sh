#!/usr/bin/env bash
# The end-to-end journey played by the game built with AddressSanitizer and UndefinedBehaviorSanitizer
# on the real SDL backend. Any report fails the run: an error or undefined behaviour stops the game
# at once, a leak changes its exit status at the end, and every report is shown here as well.
# Leaks whose whole stack lies in the system's libraries are silenced by lsan.supp, next to this.
#   journey_sanitized_test.sh <path to the driftfang of the sanitizer build> <output folder>
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$1
out=$2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=86
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0:exitcode=87
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=88

bash "$here/../e2e/journey_test.sh" "$game" "$out"
journey=$?

stderr="$out/journey/game.stderr"
reports=$(grep -E -c 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$stderr" 2>/dev/null)
if [ "${reports:-0}" -gt 0 ]; then
    echo "FAIL  the sanitizers reported $reports finding(s):"
    grep -E -A 12 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$stderr" | head -n 60
    exit 1
fi
echo "ok    no sanitizer report"
exit "$journey"
