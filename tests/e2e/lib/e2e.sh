# shellcheck shell=bash
# The start every end-to-end script shares: unset variables are errors, the C locale (awk's decimal
# point, sort's order), the X11 helpers and the game checks, then e2e_begin for the paths and the
# window title. Source it first:
#   here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
#   source "$here/lib/e2e.sh"
#   e2e_begin "$1" "$2/name"
set -u
export LC_ALL=C
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$E2E_LIB_DIR/x11.sh"
# shellcheck source-path=SCRIPTDIR
source "$E2E_LIB_DIR/game_checks.sh"

# out: FOLDER's full path, made and emptied of what an earlier run left there.
e2e_output() {  # FOLDER
    out=$1
    mkdir -p "$out"
    out=$(realpath "$out")
    rm -rf "${out:?}"/*
}

# game: PROGRAM's full path; rundir: its folder (a build folder holds gfx/ and sfx/ next to the
# game); out: as e2e_output makes it; TITLE: the game window's title. The games played keep their
# best scores in out/data, never in the home folder of whoever runs the tests.
# shellcheck disable=SC2034  # the variables are for the scripts that source this
e2e_begin() {  # PROGRAM OUTPUT_FOLDER
    game=$(realpath "$1")
    rundir=$(dirname "$game")
    e2e_output "$2"
    TITLE="QX-415 - Driftfang"
    export XDG_DATA_HOME="$out/data"
}

# Runs the calling script again in a mount namespace of its own, where it may mount over system
# files (to hide a library or a device) without touching anyone else's view. Call it first:
#   e2e_private_mounts "$0" "$@"
e2e_private_mounts() {  # script args...
    [ -n "${E2E_PRIVATE_MOUNTS:-}" ] && return 0
    # Root mounts in a namespace of its own; anyone else maps themselves to root in a new user one.
    local userns=(--user --map-root-user)
    [ "$(id -u)" -eq 0 ] && userns=()
    exec unshare "${userns[@]}" --mount --propagation private env E2E_PRIVATE_MOUNTS=1 bash "$@"
}
