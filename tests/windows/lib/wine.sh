# shellcheck shell=bash
# Wine for the Windows tests: a prefix of its own in a temporary folder (HOME too, so nothing of
# the user's own wine is touched or used), no debug output, wine's sound drivers off (there is no
# sound device; the game records through OpenAL Soft's wave writer), and a wineserver started here
# so that it is ended by its own id. Source it, then:
#   wine_start FOLDER   # the prefix and HOME under FOLDER; wine_stop ends the server again
#   wine_path FILE      # the Windows name of a file, as a program under wine sees it

WINE_SERVER_PID=""

wine_start() {  # folder
    # The server works in the prefix: it must exist before the server starts (wine fills it).
    mkdir -p "$1/home/prefix"
    export HOME="$1/home" WINEPREFIX="$1/home/prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="winealsa.drv,winepulse.drv,wineoss.drv=d;mscoree,mshtml="
    wineserver --foreground --persistent >"$1/wineserver.log" 2>&1 &
    WINE_SERVER_PID=$!
    # The prefix's own services start now, holding files rather than the pipes a test reads the
    # program through, which would otherwise stay open after the program ends.
    wineboot --init </dev/null >"$1/wineboot.log" 2>&1
}

# The prefix's programs (its services outlive the server): wine's own binaries whose environment
# names this prefix, so that nothing of another prefix, nor the shell, is touched.
wine_prefix_pids() {
    local proc
    for proc in /proc/[0-9]*; do
        case $(readlink "$proc/exe" 2>/dev/null) in /usr/lib/wine/*) ;; *) continue ;; esac
        tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "${proc#/proc/}"
    done
}

# Ends the server and every process of the prefix, each by its id.
wine_stop() {
    [ -n "$WINE_SERVER_PID" ] || return 0
    local pids pid
    kill "$WINE_SERVER_PID" 2>/dev/null
    wait "$WINE_SERVER_PID" 2>/dev/null
    WINE_SERVER_PID=""
    pids=$(wine_prefix_pids)
    for pid in $pids; do kill "$pid" 2>/dev/null; done
    sleep 0.2
    for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
    return 0
}

# Wine shows the whole Unix tree as drive Z:.
wine_path() { realpath -m "$1" | sed 's|/|\\|g; s|^|Z:|'; }
