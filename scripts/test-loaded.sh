#!/bin/sh
# The whole suite on two cores under load, as on a small, busy CI machine: CTest and every
# test pinned to cores 0 and 1 (taskset), while four busy processes run on the same two
# cores. Runs the suite RUNS times (3 by default) and says how long each run took.
# usage: test-loaded.sh BUILD_DIR [RUNS] [CTEST ARGS...]
set -u
build="$1" runs="${2:-3}"
shift; [ $# -gt 0 ] && shift
cores=0,1

hogs=""
end_hogs() {
    # Only the busy processes this script started, by their process ids.
    [ -n "$hogs" ] && kill $hogs 2>/dev/null
    hogs=""
}
trap end_hogs EXIT
trap 'end_hogs; exit 130' INT TERM HUP
for _ in 1 2 3 4; do
    taskset -c "$cores" sh -c 'while :; do :; done' &
    hogs="$hogs $!"
done

failed=0
run=1
while [ "$run" -le "$runs" ]; do
    start=$(date +%s)
    (cd "$build" && taskset -c "$cores" ctest --output-on-failure -j 2 "$@") >"$build/test-loaded-$run.log" 2>&1
    status=$?
    took=$(( $(date +%s) - start ))
    summary=$(grep -E '^[0-9]+% tests passed' "$build/test-loaded-$run.log" || echo "no summary")
    echo "test-loaded: run $run of $runs on cores $cores beside 4 busy processes: $summary, $took s (log: $build/test-loaded-$run.log)"
    if [ "$status" -ne 0 ]; then
        failed=1
        grep -E '\*\*\*|Failed|Timeout' "$build/test-loaded-$run.log" | grep -v '^ *[0-9]*/[0-9]* Test.*Passed' | tail -n 20
    fi
    run=$((run + 1))
done
exit $failed
