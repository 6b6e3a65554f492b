#!/bin/sh
# The suite on two cores under load, as on a small, busy CI machine: CTest and every test
# pinned to two cores (taskset), while four busy processes run on the same two cores. Runs
# the suite RUNS times (3 by default), says how long each run took, and ends with a table of
# the tests that failed in any run and how often.
# usage: test-loaded.sh BUILD_DIR [RUNS] [CTEST ARGS...]   (e.g. 10 -R 'organizer_' for some tests)
# CORES=2,3 pins to other cores, so that several such runs can go on at once; each then
# needs QUENTIL_TEST_RUN_DIR, a folder of its own for its tests' prefixes.
set -u
build=$(cd "$1" && pwd) || exit 2
shift
runs=3
case "${1:-}" in
[1-9]*) runs="$1"; shift ;;
esac
cores="${CORES:-0,1}"
logs="$build/test-loaded/cores-$(echo "$cores" | tr ',' '-')"
rm -rf "$logs" && mkdir -p "$logs"

hogs=""
end_hogs() {
    # Only the busy processes this script started, by their process ids.
    [ -n "$hogs" ] && kill $hogs 2>/dev/null
    hogs=""
}
# Ctrl+C reaches CTest too; once it has ended, no further run starts.
stopped=0
trap end_hogs EXIT
trap 'stopped=1; end_hogs' INT TERM HUP
for _ in 1 2 3 4; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    hogs="$hogs $!"
done

failed=0
run=1
while [ "$run" -le "$runs" ]; do
    start=$(date +%s)
    (cd "$build" && taskset -c "$cores" ctest --output-on-failure -j 2 "$@") >"$logs/run-$run.log" 2>&1
    status=$?
    took=$(( $(date +%s) - start ))
    summary=$(grep -E '^[0-9]+% tests passed' "$logs/run-$run.log" || echo "no summary")
    echo "test-loaded: run $run of $runs on cores $cores beside 4 busy processes: $summary, $took s"
    [ "$status" -ne 0 ] && failed=1
    [ "$stopped" -eq 1 ] && { echo "test-loaded: stopped"; exit 130; }
    run=$((run + 1))
done
echo "test-loaded: tests that failed, in how many of the $runs runs (logs in $logs):"
grep -hE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$logs"/run-*.log | grep -v ' Passed ' |
    sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*/\1/' | sort | uniq -c | sort -rn | sed 's/^/  /'
[ "$failed" -eq 0 ] && echo "  none"
exit $failed
