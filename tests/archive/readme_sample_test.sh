#!/bin/sh
# The C sample of the archive's README, compiled as its text says with MinGW against the
# unpacked archive, as C and as C++ (with -static-libgcc -static-libstdc++, which the README
# asks of C++ callers), and run under Wine beside the archive's DLL: it lists list 1 and
# adds an entry; run twice on an empty list it must print what the steps below expect.
# usage: readme_sample_test.sh UNPACKED_DIR WORK_DIR WINE_RUN
set -eu
sdk="$1" work="$2" wine_run="$3"
rm -rf "$work" && mkdir -p "$work"

# The fenced C block of the section "Calling it from C or C++".
awk '/^## Calling it from C/ { section = 1; next }
     /^## / { section = 0 }
     section && /^```c$/ { code = 1; next }
     section && code && /^```$/ { exit }
     code { print }' "$sdk/README.md" >"$work/sample.c"
grep -q 'show_and_add' "$work/sample.c" || { echo "FAILED: no C sample with show_and_add in the README"; exit 1; }
cat >"$work/driver.c" <<'DRIVER'
#include <Quentil.h>
void show_and_add(void);
static int clear_main(void)
{
    if (!LockFavoData()) return 0;
    RemoveAllFavoData(FAVO_LIST_MAIN);
    UnLockFavoData();
    return GetFavoCount(FAVO_LIST_MAIN) == 0;
}
int main(void)
{
    if (!clear_main()) return 9;
    show_and_add();
    show_and_add();
    return clear_main() ? 0 : 9;
}
DRIVER
printf '%s\n' "added as 1" "1 Example" "added as 2" >"$work/expected.txt"

cc=i686-w64-mingw32-gcc-posix cxx=i686-w64-mingw32-g++-posix
"$cc" -I"$sdk/include" "$work/sample.c" "$work/driver.c" -L"$sdk/lib" -lQuentil -loleaut32 \
      -o "$work/sample_c.exe"
"$cxx" -x c++ -I"$sdk/include" "$work/sample.c" "$work/driver.c" -x none -L"$sdk/lib" -lQuentil \
       -loleaut32 -static-libgcc -static-libstdc++ -o "$work/sample_cpp.exe"
cp "$sdk/bin/Quentil.dll" "$work/"

failures=0
for program in sample_c sample_cpp; do
    # Only Windows system DLLs and Quentil.dll: nothing else needs to travel with it.
    others=$(i686-w64-mingw32-objdump -p "$work/$program.exe" | sed -n 's/^\tDLL Name: //p' |
             grep -vixE 'Quentil.dll|KERNEL32.dll|msvcrt.dll|OLEAUT32.dll|USER32.dll|ADVAPI32.dll' || true)
    [ -z "$others" ] || { echo "FAILED: $program.exe needs $others beside it"; failures=1; }
    status=0
    "$wine_run" "$work/$program.exe" >"$work/$program.raw" || status=$?
    [ $status -eq 0 ] || { echo "FAILED: $program.exe exited with $status"; failures=1; }
    tr -d '\r' <"$work/$program.raw" >"$work/$program.out"
    diff -u "$work/expected.txt" "$work/$program.out" || { echo "FAILED: $program.exe printed other lines"; failures=1; }
done
[ $failures -eq 0 ] && echo "the README's C sample works as C and as C++"
exit $failures
