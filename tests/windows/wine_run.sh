#!/usr/bin/env bash
# CTest's emulator for the Windows build: runs PROGRAM.exe ARGS under wine in a prefix made for
# this run and removed after it, and exits with the program's status.
#   wine_run.sh PROGRAM.exe ARGS...
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR
source "$here/lib/wine.sh"
work=$(mktemp -d)
trap 'wine_stop; rm -rf "$work"' EXIT
wine_start "$work"
wine "$@"
