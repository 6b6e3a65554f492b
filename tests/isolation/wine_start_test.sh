#!/bin/sh
# wine-start.sh without Wine: a stand-in for a start that prints what Wine prints when it lets a
# start die, and exits with 1, the first times it is run (a count in a file), then the
# program's own output. A start that died is made again and its output dropped, up to three
# times, with a note; the program's own failures, a Wine line after the program's own output,
# and a success are passed on as they are, run once.
# usage: wine_start_test.sh WORK_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
work="$1"
rm -rf "$work" && mkdir -p "$work"
export WINEPREFIX="$work/prefix" QUENTIL_WINE_START_NOTES="$work/notes.txt"
. "$here/wine-start.sh"
failures=0
fail() { printf 'FAILED: %s\n' "$*"; failures=$((failures + 1)); }

# fake DIES STATUS [LATE]: dies DIES times (ending with FAKE_DIED_STATUS, 1 by default), then
# prints "out" on stdout and "err" on stderr and exits with STATUS; LATE: its Wine line comes
# after a line of its own, and it never dies.
cat >"$work/fake" <<'FAKE'
#!/bin/sh
runs=$(($(cat "$FAKE_COUNT" 2>/dev/null || echo 0) + 1)); echo $runs >"$FAKE_COUNT"
if [ "${3:-}" = late ]; then
    echo "its own line"; echo "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2; exit 1
fi
if [ $runs -le "$1" ]; then
    case "${FAKE_HOW:-map}" in
    map) printf 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018\r\n' >&2 ;;
    relay) printf 'Application could not be started, or no application associated with the specified file.\r\nShellExecuteEx failed: Internal error.\r\n\r\n' ;;
    esac
    exit "${FAKE_DIED_STATUS:-1}"
fi
echo out; echo err >&2; echo out2; exit "$2"
FAKE
chmod +x "$work/fake"

# case NAME DIES STATUS [LATE]: wine_start of the fake, output apart and together
case_() {
    name="$1"; shift
    rm -f "$QUENTIL_WINE_START_NOTES"
    FAKE_COUNT="$work/$name.count" wine_start "$work/fake" "$@" >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.status"
    rm -f "$work/$name.count"
    FAKE_COUNT="$work/$name.count" wine_start "$work/fake" "$@" >"$work/$name.both" 2>&1
    echo $? >"$work/$name.both-status"
    runs=$(cat "$work/$name.count")
    notes=$(grep -c 'starting it again' "$QUENTIL_WINE_START_NOTES" 2>/dev/null || echo 0)
}
expect() { # expect NAME STATUS RUNS NOTES OUT ERR BOTH
    [ "$(cat "$work/$1.status")" = "$2" ] && [ "$(cat "$work/$1.both-status")" = "$2" ] ||
        fail "$1: status $(cat "$work/$1.status") and $(cat "$work/$1.both-status"), not $2"
    [ "$runs" = "$3" ] || fail "$1: run $runs times, not $3"
    # (two runs: apart and together)
    [ "$notes" = $(($4 * 2)) ] || fail "$1: $notes notes of a start made again in two runs, not $(($4 * 2))"
    [ "$(tr '\n' '|' <"$work/$1.out")" = "$5" ] || fail "$1: stdout '$(tr '\n' '|' <"$work/$1.out")', not '$5'"
    [ "$(tr '\n' '|' <"$work/$1.err")" = "$6" ] || fail "$1: stderr '$(tr '\n' '|' <"$work/$1.err")', not '$6'"
    [ "$(tr '\n' '|' <"$work/$1.both")" = "$7" ] || fail "$1: stdout and stderr together '$(tr '\n' '|' <"$work/$1.both")', not '$7'"
}
died_line='err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018'
mkdir -p "$WINEPREFIX"
case_ ran 0 0;             expect ran 0 1 0 'out|out2|' 'err|' 'out|err|out2|'
case_ own-failure 0 1;     expect own-failure 1 1 0 'out|out2|' 'err|' 'out|err|out2|'
case_ died-once 1 0;       expect died-once 0 2 1 'out|out2|' 'err|' 'out|err|out2|'
case_ died-twice 2 3;      expect died-twice 3 3 2 'out|out2|' 'err|' 'out|err|out2|'
case_ died-thrice 3 0;     expect died-thrice 1 3 2 '' "$(printf '%s\r' "$died_line")|" "$(printf '%s\r' "$died_line")|"
case_ line-after-own 0 0 late; expect line-after-own 1 1 0 'its own line|' "$died_line|" "its own line|$died_line|"
FAKE_DIED_STATUS=0 case_ line-but-success 1 0
expect line-but-success 0 1 0 '' "$(printf '%s\r' "$died_line")|" "$(printf '%s\r' "$died_line")|"
FAKE_HOW=relay case_ relayed 1 0; expect relayed 0 2 1 'out|out2|' 'err|' 'out|err|out2|'

# Live: restarted where stderr is a file, which keeps Wine's line; not where it is a pipe.
rm -f "$QUENTIL_WINE_START_NOTES" "$work/live.count"
echo "before" >"$work/live.log"
FAKE_COUNT="$work/live.count" wine_start_live "$work/fake" 1 0 >>"$work/live.log" 2>&1
status=$?
[ $status -eq 0 ] && [ "$(cat "$work/live.count")" = 2 ] || fail "live: status $status after $(cat "$work/live.count") runs, not 0 after 2"
[ "$(tr -d '\r' <"$work/live.log" | tr '\n' '|')" = "before|$died_line|out|err|out2|" ] || fail "live: output '$(tr '\n' '|' <"$work/live.log")'"
rm -f "$work/live.count"
FAKE_COUNT="$work/live.count" wine_start_live "$work/fake" 1 0 2>&1 >/dev/null | cat >/dev/null
[ "$(cat "$work/live.count")" = 1 ] || fail "live: restarted with stderr a pipe, whose output it cannot read back"
rm -f "$work/live.count"
FAKE_COUNT="$work/live.count" wine_start_live "$work/fake" 1 0 >"$work/live-apart.out" 2>"$work/live-apart.err"
[ "$(cat "$work/live.count")" = 1 ] || fail "live: restarted with stdout elsewhere, which it cannot read back"

[ -z "$(ls "$(dirname "$WINEPREFIX")" | grep wine-start)" ] || fail "held output files are left: $(ls "$(dirname "$WINEPREFIX")")"
[ $failures -eq 0 ] && echo "wine-start: a start that died is made again, up to three times; the program's own endings are passed on as they are"
exit $failures
