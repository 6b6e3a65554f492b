#!/bin/sh
# Runs one test in a Wine prefix of its own, cloned from one of the run's templates, with a
# wineserver of its own; a windowed template also gets an X server of its own. The test sees
# its prefix as QUENTIL_TEST_WINEPREFIX (test-wine-run runs programs there) and runs in a
# working folder of its own. Whatever it started is ended when it ends; a test that failed
# leaves its prefix for a look, until the next run.
# usage: in-own-prefix.sh RUN TEMPLATE TEST COMMAND [ARGS...]
# (QUENTIL_TEST_RUN_DIR in the environment takes the place of RUN, as in test-prefixes.sh.)
set -u
. "$(cd "$(dirname "$0")" && pwd)/prefix-lib.sh"
run="${QUENTIL_TEST_RUN_DIR:-$1}" template="$2" test="$3"
shift 3
case "$run" in /*) ;; *) echo "usage: $0 RUN TEMPLATE TEST COMMAND..." >&2; exit 2 ;; esac
if [ ! -d "$run/templates/$template" ]; then
    echo "in-own-prefix: no template $run/templates/$template: test_prefixes_prepare did not run or failed" >&2
    exit 1
fi
home="$run/tests/$test"
prefix="$home/prefix"
record="$run/records/$test"
mkdir -p "$run/records"
[ -f "$record" ] && end_record "$record"  # this test's own, from an interrupted run
echo "rec_prefix='$prefix'" >"$record"

status=1
# Where a start of one of the test's programs that Wine let die, and was made again, is noted
# (tests/isolation/wine-start.sh): shown once the test ends, out of the outputs it compares.
export QUENTIL_WINE_START_NOTES="$home/wine-start-notes.txt"
rm -f "$QUENTIL_WINE_START_NOTES"  # an earlier run's, kept with its failure
finish() {
    trap - EXIT INT TERM HUP
    [ -f "$QUENTIL_WINE_START_NOTES" ] && cat "$QUENTIL_WINE_START_NOTES" >&2
    end_record "$record"
    if [ "$status" -eq 0 ]; then
        rm -rf "$home"
    else
        echo "in-own-prefix: $test failed; its prefix is kept until the next run: $prefix" >&2
    fi
    exit "$status"
}
trap finish EXIT
trap 'status=130; finish' INT
trap 'status=143; finish' TERM HUP

clone_prefix "$run/templates/$template" "$prefix"
mkdir -p "$home/work"

case "$template" in
gui-*)
    # The X server picks a free display itself (-displayfd) and writes its number when it
    # is ready: no two tests, nor runs of other trees, can take the same one.
    rm -f "$home/display"
    setsid Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset \
        </dev/null >/dev/null 2>&1 5>"$home/display" &
    xvfb=$!
    echo "rec_xvfb=$xvfb" >>"$record"
    waited=0
    until grep -q '^[0-9]' "$home/display" 2>/dev/null; do
        if ! kill -0 "$xvfb" 2>/dev/null || [ $waited -ge 1200 ]; then
            echo "in-own-prefix: the X server for $test did not say its display within 120 s" >&2
            finish
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    DISPLAY=":$(head -n 1 "$home/display")"
    export DISPLAY
    ;;
*)
    unset DISPLAY
    ;;
esac

# The desktop belongs to the first process that opens it, so DISPLAY is set before Wine starts.
if ! "$wine_fixture" start "$prefix"; then
    echo "in-own-prefix: the Wine environment of $test did not start" >&2
    finish
fi
export QUENTIL_TEST_WINEPREFIX="$prefix"
cd "$home/work"
"$@"
status=$?
finish
