#!/usr/bin/env bash
# Sound through the real backend: sound_check (built next to the game) plays a fixed script while
# OpenAL Soft's wave writer records the mix, and checks the recording: mono at full level, volume,
# pitch, restart. Then, with no audio device to be had, every sound call must be a silent no-op
# and the only complaint one warning line.
#   sound_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_begin "$1" "$2/sound"
checker="$rundir/sound_check"
failures=0

x11_wave_recorder_config "$out/al.conf" "$out/mixed.wav"

echo "-- with a device (recorded)"
env -u ALSOFT_DRIVERS ALSOFT_CONF="$out/al.conf" timeout 60 "$checker" "$out" 2>"$out/device.stderr" ||
    failures=$((failures + 1))

echo "-- without a device"
ALSOFT_DRIVERS=no-such-driver ALSOFT_CONF=/dev/null timeout 60 "$checker" "$out" --no-device \
    2>"$out/no-device.stderr"
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "FAIL  sound calls without a device end with status $rc"
    failures=$((failures + 1))
fi
warnings=$(grep -c '^driftfang:' "$out/no-device.stderr")
if [ "$warnings" -eq 1 ]; then
    echo "ok     one warning without a device: $(grep '^driftfang:' "$out/no-device.stderr")"
else
    echo "FAIL  $warnings warning lines without a device, expected 1"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "sound checks failed; logs in $out"; exit 1; }
echo "all checks passed"
