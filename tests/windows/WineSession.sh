#!/bin/sh
# The Wine session of a Windows build's tests, in the build's own prefix
# (WINEPREFIX and the rest come from the test's environment).
#   start  makes the prefix on first use and leaves the server and Windows'
#          own processes (services, devices) running with no standard stream
#          of any test: a program started later would otherwise start them
#          itself, and they would hold its pipes open for seconds after it
#          ends. The server stays 300 s after the last program, should the
#          run be cut short before stop.
#   stop   ends the session and waits for its end.
# Usage: WineSession.sh start|stop WINESERVER WINE
action=$1 wineserver=$2 wine=$3
case $action in
start)
    mkdir -p "$WINEPREFIX"
    # 0 when it starts, 2 when a server of this prefix runs already.
    "$wineserver" -p300 </dev/null >/dev/null 2>&1
    exec "$wine" wineboot --init </dev/null >/dev/null 2>&1
    ;;
stop)
    # Waits until the server has gone, so that a session started next never
    # meets one still shutting down.
    "$wineserver" -k </dev/null >/dev/null 2>&1
    "$wineserver" -w </dev/null >/dev/null 2>&1
    exit 0
    ;;
esac
echo "usage: $0 start|stop WINESERVER WINE" >&2
exit 2
