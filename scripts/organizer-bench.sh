#!/bin/sh
# make bench-window: organizer_bench in the build's own prefix (the one for programs run by
# hand), on an X server and Wine virtual desktop of its own, as the organizer's tests have.
# usage: organizer-bench.sh BUILD_DIR [ARGS...]
set -u
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")/.." && pwd)
prefix="$build/wineprefix"
"$here/tests/organizer/gui-fixture.sh" start "$prefix" </dev/null >/dev/null 2>&1 ||
    { echo "organizer-bench: no X server and Wine desktop could be set up for $prefix" >&2; exit 1; }
rc=0
"$here/tests/organizer/on-test-display.sh" "$prefix-display" "$build/wine-run" "$build/bin/organizer_bench.exe" "$@" || rc=$?
"$here/tests/organizer/gui-fixture.sh" stop "$prefix" </dev/null >/dev/null 2>&1
"$here/tests/wine-fixture.sh" stop "$prefix" </dev/null >/dev/null 2>&1
exit $rc
