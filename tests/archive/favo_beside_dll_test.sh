#!/bin/sh
# An archive's favo.exe, run from the unpacked folder beside the archive's own DLL: it loads
# that DLL (favo --version names its version and its path), and what it adds, the favo of
# the other archive (the other bitness, with its own DLL) lists and clears.
# usage: favo_beside_dll_test.sh UNPACKED_DIR OTHER_UNPACKED_DIR WORK_DIR WINE_RUN
set -eu
sdk="$1" other="$2" work="$3" wine_run="$4"
rm -rf "$work" && mkdir -p "$work"
run() { dir="$1"; shift; "$wine_run" "$dir/bin/favo.exe" "$@" 2>&1 | tr -d '\r'; }

run "$sdk" --version | tee "$work/version.txt"
grep -q 'Quentil.dll 1\.0\.0' "$work/version.txt" ||
    { echo "FAILED: favo.exe of $sdk did not load a Quentil.dll of version 1.0.0"; exit 1; }

run "$sdk" clear other >/dev/null || true
run "$sdk" add other --name "from $(basename "$sdk")" --url https://example.org/
run "$other" list other --json >"$work/list.json"
cat "$work/list.json"
grep -q "\"name\": *\"from $(basename "$sdk")\"" "$work/list.json" ||
    { echo "FAILED: the favo of $(basename "$other") does not list the entry added through $(basename "$sdk")"; exit 1; }
run "$other" clear other
echo "favo.exe of $(basename "$sdk") added an entry that the one of $(basename "$other") listed and cleared"
