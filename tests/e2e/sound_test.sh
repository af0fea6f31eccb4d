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

x11_wave_recorder_config "$out/al.conf" "$out/mixed.wav"

echo "-- with a device (recorded)"
check "the recorded script holds (sound_check's lines above)" \
    env -u ALSOFT_DRIVERS ALSOFT_CONF="$out/al.conf" timeout 60 "$checker" "$out" 2>"$out/device.stderr"

echo "-- without a device"
env ALSOFT_DRIVERS=no-such-driver ALSOFT_CONF=/dev/null timeout 60 "$checker" "$out" --no-device \
    2>"$out/no-device.stderr"
rc=$?
check "sound calls without a device end with status 0 (got $rc)" [ "$rc" -eq 0 ]
warnings=$(grep -c '^driftfang:' "$out/no-device.stderr")
check "one warning line without a device, got $warnings: $(grep -m 1 '^driftfang:' "$out/no-device.stderr")" \
    [ "$warnings" -eq 1 ]

finish_checks x11_cleanup "logs in $out"
