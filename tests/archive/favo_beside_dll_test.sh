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

# A crafted backup nested 50,000 deep is refused in words, with exit 2, by the favo of each
# bitness (it once overflowed the x86 favo's stack, and ended the x64 one with exit 0 and no word).
deep="$work/deep-backup.json"
awk 'BEGIN { printf "{\"format\": \"favo list key backup\", \"list\": \"other\", \"key\": {\"name\": \"\", \"values\": [], \"subkeys\": [";
             for (i = 0; i < 50000; i++) printf "{\"name\": \"k\", \"values\": [], \"subkeys\": [";
             for (i = 0; i < 50000; i++) printf "]}";
             printf "]}}\n" }' >"$deep"
status=0
"$wine_run" "$sdk/bin/favo.exe" repair other --restore "$deep" >"$work/deep.out" 2>&1 || status=$?
tr -d '\r' <"$work/deep.out"
[ $status -eq 2 ] && grep -q 'has keys 508 levels below the list key' "$work/deep.out" ||
    { echo "FAILED: favo.exe of $(basename "$sdk") ended with $status on a backup nested 50,000 deep"; exit 1; }
echo "favo.exe of $(basename "$sdk") refused a backup nested 50,000 deep with exit 2"
