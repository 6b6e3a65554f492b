#!/bin/sh
# The run's templates, and the end of whatever the tests of an earlier run left.
# QUENTIL_TEST_RUN_DIR in the environment takes the place of RUN, for a second CTest run in
# the same build tree at the same time (scripts/test-loaded.sh).
# usage: test-prefixes.sh prepare RUN   (ends what earlier runs left, boots the templates)
#        test-prefixes.sh cleanup RUN   (ends what this run's tests left, removes the templates)
# Templates: base (a booted win64 prefix); gui-96 and gui-144 (base set up to show windows
# as Windows would: a virtual desktop, Wine's own fonts, a Tahoma with Greek, at 96 or 144 DPI).
set -eu
. "$(cd "$(dirname "$0")" && pwd)/prefix-lib.sh"
action="$1" run="${QUENTIL_TEST_RUN_DIR:-$2}"
case "$run" in /*) ;; *) echo "usage: $0 prepare|cleanup RUN (an absolute path)" >&2; exit 2 ;; esac
templates="$run/templates"

# One reg add: a REGEDIT4 file would garble REG_MULTI_SZ values (the font links).
reg_add() {
    wine_start wine reg add "$@" /f </dev/null >/dev/null 2>&1 ||
        { echo "test-prefixes: reg add $* failed in $WINEPREFIX" >&2; exit 1; }
}

# boot_template NAME [FROM]: the template NAME, booted afresh or cloned from FROM, with its
# wineserver running (recorded, so that an interrupted prepare leaves nothing behind).
boot_template() {
    export WINEPREFIX="$templates/$1"
    echo "rec_prefix='$WINEPREFIX'" >"$run/records/template-$1"
    if [ $# -gt 1 ]; then
        clone_prefix "$templates/$2" "$WINEPREFIX"
    else
        rm -rf "$WINEPREFIX"
    fi
    "$wine_fixture" start "$WINEPREFIX"
}
stop_template() {
    "$wine_fixture" stop "$WINEPREFIX"
    rm -f "$run/records/template-$1"
}

case "$action" in
prepare)
    mkdir -p "$run/records"
    end_all_records "$run"
    rm -rf "$templates" "$run/tests"
    mkdir -p "$templates" "$run/tests"

    boot_template base
    # Wine links the user's folders to the Linux home: in a test prefix they are folders of
    # its own, so that no two tests meet in Documents.
    for link in "$WINEPREFIX"/drive_c/users/*/*; do
        if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
    done
    # A program that crashes ends with its backtrace on standard error, instead of waiting on
    # a display for someone to close Wine's crash dialog until the test times out.
    reg_add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
    stop_template base

    boot_template gui-96 base
    # Debian's Wine does not look in its own font folder; the caption buttons need Marlett.
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    rm -f "$fonts"/*.ttf "$fonts"/*.fon  # hard links to base's: copies, not shared files
    cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/"
    # The Japanese window's characters: IPA Gothic (Debian's fonts-ipafont-gothic) in the place
    # of MS UI Gothic, to which Wine links Tahoma under a Japanese locale for the characters it
    # lacks. The link names the file MSGOTHIC.TTC and that family: the file under that name,
    # and the family by a replacement.
    cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$fonts/msgothic.ttc"
    reg_add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS UI Gothic' /d IPAGothic
    link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    # Without a virtual desktop windows get no frame, and every hide waits about 2 s.
    reg_add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default
    reg_add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800
    # Wine's Tahoma has no Greek.
    reg_add "$link" /v Tahoma /t REG_MULTI_SZ /d 'LiberationSans-Regular.ttf,Liberation Sans'
    reg_add "$link" /v 'Tahoma Bold' /t REG_MULTI_SZ /d 'LiberationSans-Bold.ttf,Liberation Sans Bold'
    reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96
    stop_template gui-96

    boot_template gui-144 gui-96
    reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144
    stop_template gui-144
    ;;
cleanup)
    end_all_records "$run"
    rm -rf "$templates"
    ;;
*)
    echo "usage: $0 prepare|cleanup RUN" >&2
    exit 2
    ;;
esac
