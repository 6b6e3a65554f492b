#!/bin/sh
# make bench-window: organizer_bench on an X server and in a windowed Wine prefix of its own,
# made the way the tests make theirs (tests/isolation), below BUILD_DIR/bench-window.
# usage: organizer-bench.sh BUILD_DIR [ARGS...]
set -u
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")/.." && pwd)
run="$build/bench-window"
"$here/tests/isolation/test-prefixes.sh" prepare "$run" </dev/null >/dev/null 2>&1 ||
    { echo "organizer-bench: the windowed Wine prefix could not be made in $run" >&2; exit 1; }
rc=0
"$here/tests/isolation/in-own-prefix.sh" "$run" gui-96 organizer_bench "$build/test-wine-run" \
    "$build/bin/organizer_bench.exe" "$@" || rc=$?
"$here/tests/isolation/test-prefixes.sh" cleanup "$run" </dev/null >/dev/null 2>&1
exit $rc
