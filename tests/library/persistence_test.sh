#!/bin/sh
# Entries outlive the Wine server: runs phase 1 of persistence_test (add entries), stops
# every process of the test's prefix (QUENTIL_TEST_WINEPREFIX), the wineserver included,
# starts the environment again and runs phase 2 (read them back).
# usage: persistence_test.sh WINE_RUN PROGRAM
set -u
here=$(dirname "$0")
wine_run="$1" program="$2" prefix="${QUENTIL_TEST_WINEPREFIX:?is not set: run it through ctest}"

# Runs one phase; succeeds only when exactly that one test ran and passed.
phase()
{
    output=$("$wine_run" "$program" --gtest_filter="PersistenceAcrossRestart.$1" 2>&1)
    rc=$?
    printf '%s\n' "$output"
    [ "$rc" -eq 0 ] && printf '%s\n' "$output" | grep -q '^\[  PASSED  \] 1 test\.'
}

phase Phase1AddsEntries || { echo "persistence_test: phase 1 (adding) failed" >&2; exit 1; }
"$here/../wine-fixture.sh" stop "$prefix"
if ! "$here/../wine-fixture.sh" start "$prefix"; then
    echo "persistence_test: the Wine environment did not start again" >&2
    exit 1
fi
phase Phase2ReadsThemBackAfterTheRestart || { echo "persistence_test: phase 2 (reading back) failed" >&2; exit 1; }
