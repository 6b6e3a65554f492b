#!/bin/sh
# Starts or stops the Wine environment the tests share: a persistent wineserver and the
# prefix's services, started once with no tie to the caller's output (a service holding
# CTest's pipe open would make it wait forever).
# usage: wine-fixture.sh start|stop PREFIX
set -e
export WINEPREFIX="$2" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "$1" in
start)
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot </dev/null >/dev/null 2>&1
    ;;
stop)
    # -k only signals the server; -w waits until it is gone, so a start right after this
    # cannot meet a server that is still shutting down.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: $0 start|stop PREFIX" >&2
    exit 2
    ;;
esac
