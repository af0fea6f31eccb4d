#!/bin/sh
# Starts the portable Driftfang from wherever its folder was unpacked: the game reads gfx/ and sfx/
# from its working folder, and finds the SDL2 and OpenAL Soft beside it in lib/ by itself.
here=$(dirname "$(readlink -f "$0")")
cd "$here" || exit 1
exec "$here/bin/driftfang" "$@"
