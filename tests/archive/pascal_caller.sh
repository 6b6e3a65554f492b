#!/bin/sh
# Compiles pascal_caller.pas in Delphi mode with one archive's Quentil unit (using the Free
# Pascal cross compiler of the build tree for that archive's target, i386-win32 or
# x86_64-win64) and runs it under Wine beside the archive's DLL, once with the Western
# system code page and once with the Greek one.
# First it makes sure that the unit refuses a record of another size than the target's.
# Then the Pascal sample of the archive's README (sdk/README.md.in), compiled in the two modes it
# names, lists an entry.
# Last, with the favo.exe of the other archive (a program of the other bitness): while it
# holds the write lock the caller cannot write, and what the caller writes, it lists.
# usage: pascal_caller.sh x86|x64 UNPACKED_DIR OTHER_UNPACKED_DIR WORK_DIR BUILD_DIR WINE_RUN
set -eu
arch="$1" sdk="$2" other_sdk="$3" work="$4" build="$5" wine_run="$6"
here=$(cd "$(dirname "$0")" && pwd)
case "$arch" in
x86) fpc="$build/fpc-win32" compiler=ppc386 target="-Twin32 -Pi386" record_size=96 ;;
x64) fpc="$build/fpc-win64" compiler=ppcx64 target="-Twin64 -Px86_64" record_size=144 ;;
esac
rm -rf "$work" && mkdir -p "$work/broken-unit"
# compile OUT_DIR ARGS...: Delphi mode unless ARGS name another.
compile() { out="$1"; shift; "$fpc/$compiler" $target -n -Mdelphi -Fu"$fpc/units" -FU"$out" -FE"$out" "$@"; }

# A seventh slot makes the record seven VARIANTs: the unit must not compile.
sed 's/^    TAG: OleVariant;$/    TAG: OleVariant;\n    Extra: OleVariant;/' "$sdk/bindings/Quentil.pas" >"$work/broken-unit/Quentil.pas"
if compile "$work/broken-unit" "$work/broken-unit/Quentil.pas" >"$work/broken-unit/log.txt" 2>&1; then
    echo "FAILED: the Quentil unit compiled with a seven-slot TFavoRecord"; exit 1
fi
grep -q "TFavoRecord must be $record_size bytes" "$work/broken-unit/log.txt" ||
    { cat "$work/broken-unit/log.txt"; echo "FAILED: the unit failed without its $record_size-byte message"; exit 1; }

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

# The README's Pascal sample: a whole program, built with the README's fpc options (in mode
# delphi, and again in mode objfpc, the other it names) beside the archive's DLL, lists the
# one entry of list 1.
awk '/^```pascal$/ { code = 1; next } code && /^```$/ { exit } code { print }' "$sdk/README.md" \
    >"$work/readme_sample.pas"
grep -q 'GetFavoData' "$work/readme_sample.pas" || { echo "FAILED: no Pascal sample in the README"; exit 1; }
"$wine_run" "$work/pascal_caller.exe" main "Example" || { echo "FAILED: could not fill list 1"; exit 1; }
# The README's Free Pascal command line, typed in the unpacked folder: what follows "fpc".
fpc_flags=$(grep -o '`fpc [^`]* app.pas`' "$sdk/README.md" | head -n 1 | sed 's/^`fpc //; s/ app.pas`$//')
case "$fpc_flags" in
*-Mdelphi*) ;;
*) echo "FAILED: the README gives no fpc command line in mode delphi ('$fpc_flags')"; exit 1 ;;
esac
for mode in delphi objfpc; do
    mkdir -p "$work/readme-$mode"
    # In a folder of its own: the compiler also looks for units beside the program.
    cp "$work/readme_sample.pas" "$work/readme-$mode/"
    (cd "$sdk" && compile "$work/readme-$mode" $(echo "$fpc_flags" | sed "s/-Mdelphi/-M$mode/") "$work/readme-$mode/readme_sample.pas") \
        >"$work/readme-$mode/log.txt" 2>&1 ||
        { cat "$work/readme-$mode/log.txt"; echo "FAILED: the README's Pascal sample does not compile in mode $mode"; exit 1; }
    cp "$sdk/bin/Quentil.dll" "$work/readme-$mode/"
    "$wine_run" "$work/readme-$mode/readme_sample.exe" | tr -d '\r' >"$work/readme-$mode/out.txt"
    [ "$(cat "$work/readme-$mode/out.txt")" = "1 Example" ] ||
        { cat "$work/readme-$mode/out.txt"; echo "FAILED: the README's Pascal sample (mode $mode) did not list '1 Example'"; exit 1; }
    echo "the README's Pascal sample lists list 1 in mode $mode"
done

# The README's cross-compiling lines for this archive's target, typed in a copy of the unpacked
# folder as a Linux developer would: the archive's own script builds the compiler and units.
case "$arch" in x86) cross=win32 ;; x64) cross=win64 ;; esac
typed="$work/typed" && mkdir -p "$typed" && cp -r "$sdk/bindings" "$sdk/toolchain" "$typed/"
build_line=$(tr '\n' ' ' <"$sdk/README.md" | grep -o "\`toolchain/build-fpc-cross.sh $cross fpc-$cross\`" | head -n 1 | tr -d '\`')
compile_line=$(tr '\n' ' ' <"$sdk/README.md" | grep -o "\`fpc-$cross/ppc[^\`]* app.pas\`" | head -n 1 | tr -d '\`')
[ -n "$build_line" ] && [ -n "$compile_line" ] ||
    { echo "FAILED: the README gives no cross-compiling lines for $cross"; exit 1; }
cp "$work/readme_sample.pas" "$typed/app.pas"
(cd "$typed" && $build_line >build.log 2>&1 && $compile_line >compile.log 2>&1) ||
    { cat "$typed"/*.log; echo "FAILED: the README's cross-compiling lines ($build_line; $compile_line) failed"; exit 1; }
cp "$sdk/bin/Quentil.dll" "$typed/"
[ "$("$wine_run" "$typed/app.exe" | tr -d '\r')" = "1 Example" ] ||
    { echo "FAILED: the sample built with the README's cross-compiling lines did not list '1 Example'"; exit 1; }
echo "the README's cross-compiling lines for $cross build the sample, which lists list 1"
"$wine_run" "$work/pascal_caller.exe" main

. "$here/hold_lock.sh"
hold_lock_with "$other_sdk/bin/favo.exe" "$wine_run" "$work"
status=0
"$wine_run" "$work/pascal_caller.exe" main "Refused" || status=$?
release_lock
[ $status -eq 1 ] ||
    { echo "FAILED: pascal_caller main exited with $status while the other archive's favo held the lock, not 1"; exit 1; }
"$wine_run" "$work/pascal_caller.exe" main "Shared by pascal_caller" || { echo "FAILED: could not fill list 1"; exit 1; }
"$wine_run" "$other_sdk/bin/favo.exe" list main --json | tr -d '\r' >"$work/other-favo.json"
grep -q '"name": *"Shared by pascal_caller"' "$work/other-favo.json" ||
    { cat "$work/other-favo.json"; echo "FAILED: the other archive's favo does not list the entry pascal_caller wrote"; exit 1; }
"$wine_run" "$work/pascal_caller.exe" main
echo "pascal_caller was refused while the favo.exe of $(basename "$other_sdk") held the lock, and that favo lists what it wrote"
