#!/bin/sh
# Compiles pascal_caller.pas in Delphi mode with the archive's Quentil unit (using the Free
# Pascal cross compiler of the build tree) and runs it under Wine beside the archive's DLL,
# once with the Western system code page and once with the Greek one.
# First it makes sure that the unit refuses a record that is not 96 bytes, and 64-bit Windows.
# usage: pascal_caller.sh UNPACKED_DIR WORK_DIR FPC_DIR WINE_RUN
set -eu
sdk="$1" work="$2" fpc="$3" wine_run="$4"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work/broken-unit"
compile() { "$fpc/ppc386" -Twin32 -Pi386 -n -Mdelphi -Fu"$fpc/units" -FU"$1" -FE"$1" "$@"; }

# A seventh slot makes the record 112 bytes: the unit must not compile.
sed 's/^    TAG: OleVariant;$/    TAG: OleVariant;\n    Extra: OleVariant;/' "$sdk/bindings/Quentil.pas" >"$work/broken-unit/Quentil.pas"
if compile "$work/broken-unit" "$work/broken-unit/Quentil.pas" >"$work/broken-unit/log.txt" 2>&1; then
    echo "FAILED: the Quentil unit compiled with a 112-byte TFavoRecord"; exit 1
fi
grep -q "TFavoRecord must be 96 bytes" "$work/broken-unit/log.txt" ||
    { cat "$work/broken-unit/log.txt"; echo "FAILED: the unit failed without its size message"; exit 1; }
# Compiled for 64-bit Windows (WIN64 defined, as Delphi and Free Pascal define it there), the
# unit refuses with its reason rather than build a program that cannot load the DLL.
if compile "$work/broken-unit" -dWIN64 "$sdk/bindings/Quentil.pas" >"$work/broken-unit/win64.txt" 2>&1; then
    echo "FAILED: the Quentil unit compiled for 64-bit Windows"; exit 1
fi
grep -q "Quentil.dll is a 32-bit DLL" "$work/broken-unit/win64.txt" ||
    { cat "$work/broken-unit/win64.txt"; echo "FAILED: the unit refused 64-bit Windows without its reason"; exit 1; }

compile "$work" -Fu"$sdk/bindings" "$here/pascal_caller.pas" >"$work/log.txt" 2>&1 ||
    { cat "$work/log.txt"; exit 1; }
cp "$sdk/bin/Quentil.dll" "$work/"
# Each run must also have had the system code page it was started for.
run_with_code_page() {
    code_page="$1"; shift
    status=0
    env "$@" "$wine_run" "$work/pascal_caller.exe" >"$work/run.raw" || status=$?
    tr -d '\r' <"$work/run.raw" | tee "$work/run-$code_page.txt"
    [ $status -eq 0 ] || exit $status
    grep -qx "pascal_caller: system code page $code_page" "$work/run-$code_page.txt" ||
        { echo "FAILED: the caller did not run with the system code page $code_page"; exit 1; }
}
run_with_code_page 1252 LC_ALL=en_US.UTF-8
# Wine takes a process's system code page from its locale: Greek gives 1253.
run_with_code_page 1253 LC_ALL=el_GR.UTF-8
