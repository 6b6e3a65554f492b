#!/bin/sh
# Starts or stops the Wine environment the tests share: a persistent wineserver and the
# prefix's services, started once with no tie to the caller's output (a service holding
# CTest's pipe open would make it wait forever).
# usage: wine-fixture.sh start|stop PREFIX
set -e
prefix="$2"
case "$prefix" in
/*) ;;
"") echo "usage: $0 start|stop PREFIX" >&2; exit 2 ;;
*) prefix="$PWD/$prefix" ;;  # Wine takes only an absolute prefix
esac
# A 64-bit prefix, whatever Wine would choose by itself: 32-bit programs run in it under
# WoW64, as on today's Windows, and 64-bit ones natively. Quiet, but for the line Wine says
# when it lets a start die before the program runs: wineboot is started again then.
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES="mscoree,mshtml="
. "$(cd "$(dirname "$0")" && pwd)/isolation/wine-start.sh"
case "$1" in
start)
    mkdir -p "$WINEPREFIX"
    # A server left over from an interrupted run would make -p fail: end it first.
    wineserver -k </dev/null >/dev/null 2>&1 || true
    wineserver -w </dev/null >/dev/null 2>&1 || true
    if ! wineserver -p </dev/null >/dev/null 2>&1; then
        echo "wine-fixture: cannot start a wineserver for $WINEPREFIX" >&2
        exit 1
    fi
    if ! wine_start wine wineboot </dev/null >/dev/null 2>&1; then
        echo "wine-fixture: wineboot failed in $WINEPREFIX" >&2
        exit 1
    fi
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
