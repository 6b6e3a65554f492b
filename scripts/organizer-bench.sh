#!/bin/sh
# make bench-window: organizer_bench on an X server and in a windowed Wine prefix of its own,
# made the way the tests make theirs (tests/isolation), below BUILD_DIR/bench-window: the x86
# window (under WoW64) beside the 32-bit notepad, then the x64 window's start beside the 64-bit one.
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
# The x64 window's start beside the 64-bit notepad (the 32-bit benchmark reaches it through
# sysnative), with as many starts as asked for the x86 one.
starts=
while [ $# -gt 0 ]; do
    [ "$1" = --starts ] && [ $# -gt 1 ] && starts="--starts $2"
    shift
done
if [ $rc -eq 0 ] && [ -f "$build/x64/bin/FavoOrganizer.exe" ]; then
    echo "x64, beside the 64-bit notepad:"
    "$here/tests/isolation/in-own-prefix.sh" "$run" gui-96 organizer_bench_x64 "$build/test-wine-run" \
        "$build/bin/organizer_bench.exe" $starts --start-only --organizer "Z:$build/x64/bin" \
        --notepad 'C:\windows\sysnative\notepad.exe' || rc=$?
fi
"$here/tests/isolation/test-prefixes.sh" cleanup "$run" </dev/null >/dev/null 2>&1
exit $rc
