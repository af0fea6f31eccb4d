#!/usr/bin/env bash
# Runs one of the browser tests (or the benchmark) with a Python that has the websocket client
# (Debian's python3-websocket): the first python3 on the PATH may be another installation.
#   run.sh SCRIPT.py ARGS...
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for python in python3 /usr/bin/python3; do
    if "$python" -c 'import websocket' 2>/dev/null; then
        exec "$python" "$here/$1" "${@:2}"
    fi
done
echo "no python3 with the websocket module (Debian package python3-websocket)" >&2
exit 1
