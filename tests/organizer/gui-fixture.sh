#!/bin/sh
# The windowed environment of the organizer's tests: an X server of their own (Xvfb) and the
# tests' Wine prefix set up to show windows on it as Windows would, in a virtual desktop,
# with Wine's own fonts and a Tahoma that has Greek. The shared Wine environment is
# restarted around it, since the desktop belongs to the first process that opens it.
# The X server takes the first free display number from :110, so that runs in other build
# trees never meet; it is written to PREFIX-display, where the tests read it.
# usage: gui-fixture.sh start PREFIX    (Xvfb up, prefix set up, Wine restarted on it)
#        gui-fixture.sh dpi PREFIX DPI  (the prefix's screen resolution, Wine restarted)
#        gui-fixture.sh stop PREFIX     (Xvfb down, Wine restarted without a display)
set -e
action="$1" prefix="$2"
case "$prefix" in
/*) ;;
*) echo "usage: $0 start|dpi|stop PREFIX [DPI]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
wine_fixture="$here/wine-fixture.sh"
pidfile="$prefix-xvfb.pid"
displayfile="$prefix-display"
display=$(cat "$displayfile" 2>/dev/null) || display=""
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

restart_wine() {
    "$wine_fixture" stop "$prefix"
    DISPLAY="$display" "$wine_fixture" start "$prefix"
}

stop_xvfb() {
    if [ -f "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
        rm -f "$pidfile"
    fi
    rm -f "$displayfile"
}

# The first display from 110 up that no X server holds (its lock file names a live process).
start_xvfb() {
    stop_xvfb
    number=110
    while [ $number -lt 200 ]; do
        lock="/tmp/.X$number-lock"
        if [ -f "$lock" ] && kill -0 "$(tr -d ' ' <"$lock" 2>/dev/null)" 2>/dev/null; then
            number=$((number + 1))
            continue
        fi
        display=":$number"
        setsid Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
        echo $! >"$pidfile"
        tries=0
        while kill -0 "$(cat "$pidfile")" 2>/dev/null; do
            if xdpyinfo -display "$display" >/dev/null 2>&1; then
                echo "$display" >"$displayfile"
                return 0
            fi
            tries=$((tries + 1))
            [ $tries -gt 100 ] && break
            sleep 0.1
        done
        # Another server took the number first, or this one did not come up.
        kill "$(cat "$pidfile")" 2>/dev/null || true
        number=$((number + 1))
    done
    echo "gui-fixture: no X server could be started on displays :110 to :199" >&2
    exit 1
}

# One reg add: a REGEDIT4 file would garble REG_MULTI_SZ values (the font links).
reg_add() {
    wine reg add "$@" /f </dev/null >/dev/null 2>&1
}

case "$action" in
start)
    start_xvfb
    restart_wine
    # Debian's Wine does not look in its own font folder; the caption buttons need Marlett.
    fonts="$prefix/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -n /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/"
    link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    # Without a virtual desktop windows get no frame, and every hide waits about 2 s.
    reg_add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default
    reg_add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800
    # Wine's Tahoma has no Greek.
    reg_add "$link" /v Tahoma /t REG_MULTI_SZ /d 'LiberationSans-Regular.ttf,Liberation Sans'
    reg_add "$link" /v 'Tahoma Bold' /t REG_MULTI_SZ /d 'LiberationSans-Bold.ttf,Liberation Sans Bold'
    reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96
    restart_wine
    ;;
dpi)
    reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$3"
    restart_wine
    ;;
stop)
    "$wine_fixture" stop "$prefix"
    stop_xvfb
    # Without the virtual desktop, later programs of the run go back to no display at all.
    "$wine_fixture" start "$prefix"
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "usage: $0 start|dpi|stop PREFIX [DPI]" >&2
    exit 2
    ;;
esac
