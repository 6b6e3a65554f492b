# Shell functions for starting a Wine program in the tests (sourced by the tests' runner,
# test-wine-run, and by wine-fixture.sh). Now and then Wine lets a start die before the program
# runs: the new process cannot map the page every Windows process shares with the system at
# 0x7FFE0000, which something else took first, and ends with status 1, saying only, when its
# err channel "virtual" is on, "err:virtual:virtual_alloc_first_teb wine: failed to map the
# shared user data: c0000018". (A start relayed by start.exe says "ShellExecuteEx failed:
# Internal error." instead.) Such a start ran nothing of the program, so it is started again, up
# to three times in all, and said so; any other ending is the program's own and is passed on as
# it is, status and output, however it failed.
#
#   wine_start COMMAND...       runs COMMAND, a start of one Windows program under Wine (the
#                               runner turns on WINEDEBUG's err+virtual), with its output held
#                               in a file until it ends; then passes that output on, to stdout,
#                               and stderr when the caller gave them apart, in the order written.
#   wine_start_live COMMAND...  the same with the output passed on as it comes, for a program
#                               whose output is read while it runs; a start that died is seen,
#                               and made again, only where stdout and stderr are one regular
#                               file, which then keeps Wine's line.
# The note of a start made again goes to the file QUENTIL_WINE_START_NOTES names (the test's own,
# which tests/isolation/in-own-prefix.sh shows once the test ends, out of the way of outputs that
# tests compare), else to stderr.

# wine_start_died STATUS OUTPUT [OTHER [OFFSET]]: whether a start that ended with STATUS died
# before the program ran, by what it wrote: Wine's line first in OUTPUT (read from byte OFFSET
# on), and nothing in OTHER, the start's other stream when it had two. A program that ran and
# then started one that died has written its own output first.
wine_start_died() {
    [ "$1" -ne 0 ] || return 1
    [ -z "${3:-}" ] || [ ! -s "$3" ] || return 1
    ws_first=$(tail -c +$((${4:-0} + 1)) "$2" 2>/dev/null | sed -n 1p | tr -d '\r')
    ws_second=$(tail -c +$((${4:-0} + 1)) "$2" 2>/dev/null | sed -n 2p | tr -d '\r')
    case "$ws_first" in
    *"wine: failed to map the shared user data"*) return 0 ;;
    "Application could not be started"*)
        case "$ws_second" in "ShellExecuteEx failed: Internal error"*) return 0 ;; esac ;;
    esac
    return 1
}

# wine_start_note ATTEMPT COMMAND...
wine_start_note() {
    ws_nth="$1"; shift
    ws_note="wine-start: Wine let the start of $* die before the program ran; starting it again ($ws_nth of 3)"
    if [ -n "${QUENTIL_WINE_START_NOTES:-}" ]; then
        printf '%s\n' "$ws_note" >>"$QUENTIL_WINE_START_NOTES"
    else
        printf '%s\n' "$ws_note" >&2
    fi
}

wine_start() {
    # Beside the prefix: in the test's own folder, kept with what it held if the test is ended.
    ws_held=$(mktemp "$(dirname "$WINEPREFIX")/wine-start.XXXXXX") || return 1
    # One file for both when the caller sends both to one place, so that their order stays.
    if [ /proc/$$/fd/1 -ef /proc/$$/fd/2 ]; then ws_apart=""; else ws_apart="$ws_held.err"; fi
    ws_attempt=1
    while :; do
        ws_status=0
        if [ -n "$ws_apart" ]; then
            "$@" >"$ws_held" 2>"$ws_apart" || ws_status=$?
        else
            "$@" >"$ws_held" 2>&1 || ws_status=$?
        fi
        [ $ws_attempt -lt 3 ] || break
        if [ -n "$ws_apart" ]; then
            wine_start_died $ws_status "$ws_apart" "$ws_held" || wine_start_died $ws_status "$ws_held" "$ws_apart" || break
        else
            wine_start_died $ws_status "$ws_held" || break
        fi
        ws_attempt=$((ws_attempt + 1))
        wine_start_note $ws_attempt "$@"
    done
    cat "$ws_held"
    [ -z "$ws_apart" ] || cat "$ws_apart" >&2
    rm -f "$ws_held" "$ws_apart"
    return $ws_status
}

wine_start_live() {
    ws_attempt=1
    while :; do
        # Where stdout and stderr are one file, what this start writes to it begins here.
        ws_from=""
        [ -f /proc/$$/fd/2 ] && [ /proc/$$/fd/1 -ef /proc/$$/fd/2 ] && ws_from=$(wc -c </proc/$$/fd/2)
        ws_status=0
        "$@" || ws_status=$?
        [ $ws_attempt -lt 3 ] && [ -n "$ws_from" ] && wine_start_died $ws_status /proc/$$/fd/2 "" "$ws_from" || break
        ws_attempt=$((ws_attempt + 1))
        wine_start_note $ws_attempt "$@"
    done
    return $ws_status
}
