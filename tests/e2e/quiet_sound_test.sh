#!/usr/bin/env bash
# The game on a machine with no sound card, with OpenAL Soft on ALSA as a desktop has it: ALSA and
# OpenAL Soft both print their own diagnostics about the missing device, and a player reads those
# as a crash. Standard error must hold exactly the game's one line saying sound is off, and the
# game must play on to its title and end with status 0 on Escape. Rows: the system's ALSA
# configuration with the sound devices hidden (an empty /dev/snd in a mount namespace of the
# test's own), a configuration whose default device names a card that is not there, and OpenAL
# Soft's usual choice of backends with neither a card nor a sound server.
#   quiet_sound_test.sh <path to driftfang> <output folder>
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/e2e.sh"
e2e_private_mounts "$0" "$@"
e2e_begin "$1" "$2/quiet_sound"

fresh=$(mktemp -d)
cleanup() {
    x11_cleanup
    rm -rf "$fresh"
}
trap cleanup EXIT

if [ -d /dev/snd ]; then mount -t tmpfs -o size=16k none /dev/snd || { echo "cannot hide /dev/snd"; exit 1; }; fi
check "no sound device is left to open" bash -c "[ -z \"\$(ls -A /dev/snd 2>/dev/null)\" ]"
printf 'pcm.!default { type hw card 7 }\nctl.!default { type hw card 7 }\n' >"$fresh/no-card.conf"
# No sound server to be found either: nothing runs in a fresh runtime folder.
export XDG_RUNTIME_DIR="$fresh" PULSE_SERVER="unix:$fresh/no-server"

ROWS=(
    "system-alsa|alsa|"
    "missing-card|alsa|$fresh/no-card.conf"
    "usual-backends|pulse,alsa,oss|"
)
SOUND_OFF_LINE='^driftfang: InitAudioDevice: .*; sound is off$'

only_the_sound_line() {  # stderr file
    local lines
    lines=$(grep -c '' "$1")
    [ "$lines" -eq 1 ] && grep -q "$SOUND_OFF_LINE" "$1" && return 0
    note "$lines lines:"
    head -n 5 "$1" | sed 's/^/        /'
    return 1
}

x11_start_xvfb 1280x720x24 || exit 1
cd "$rundir" || exit 1
for row in "${ROWS[@]}"; do
    IFS='|' read -r name drivers config <<<"$row"
    echo "---- $name (ALSOFT_DRIVERS=$drivers${config:+, ALSA_CONFIG_PATH=$config})"
    ALSOFT_DRIVERS=$drivers ALSA_CONFIG_PATH=${config:-/usr/share/alsa/alsa.conf} x11_launch "$out/$name" "$game"
    pid=$X11_PID
    id=$(x11_wait_window "$TITLE" 30 "$pid")
    check "[$name] the window appears" [ -n "$id" ]
    [ -n "$id" ] || { x11_stop "$pid"; continue; }
    read -r ox oy _ <<<"$(x11_window_geometry "$id")"
    wait_title_bars "$out/$name-title.png" "$ox" "$oy" 20 0
    check "[$name] title" [ $? -eq 0 ]
    x11_focus "$id"
    press Escape
    x11_wait_exit "$pid" 10
    rc=$?
    check "[$name] Escape ends the game with status 0 (got $rc)" [ "$rc" -eq 0 ]
    x11_stop "$pid"
    check "[$name] standard error holds only the game's line that sound is off" only_the_sound_line "$out/$name.stderr"
done
finish_checks cleanup "screenshots and logs in $out"
