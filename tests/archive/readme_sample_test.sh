#!/bin/sh
# The C sample of the archive's README (sdk/README.md.in, which each archive ships as README.md),
# compiled against one unpacked archive with the
# README's own MinGW cross command lines for that archive (its i686-w64-mingw32-gcc or
# x86_64-w64-mingw32-gcc one, and as C++ with a driver that uses the C++ runtime, its g++
# one), and run under Wine beside the archive's DLL: it lists list 1 and adds an entry; run
# twice on an empty list it must print what the steps below expect. The README's native
# gcc and g++ lines must give the same options as the cross ones. Then the sample that loads
# the DLL at run time, built with that section's command line, with and without the DLL.
# usage: readme_sample_test.sh x86|x64 UNPACKED_DIR WORK_DIR WINE_RUN
set -eu
arch="$1" sdk="$2" work="$3" wine_run="$4"
case "$arch" in
x86) prefix=i686-w64-mingw32 ;;
x64) prefix=x86_64-w64-mingw32 ;;
esac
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
# The C++ driver also writes through iostream, so that the C++ runtime is linked as well.
sed -e 's/^int main(void)$/#include <iostream>\nint main()/' \
    -e 's/^    return clear_main() ? 0 : 9;$/    std::cout << "cleared" << std::endl;\n&/' \
    "$work/driver.c" >"$work/driver.cpp"
grep -q 'std::cout' "$work/driver.cpp" || { echo "FAILED: the C++ driver was not made"; exit 1; }
printf '%s\n' "added as 1" "1 Example" "added as 2" >"$work/expected_c.txt"
printf '%s\n' "added as 1" "1 Example" "added as 2" "cleared" >"$work/expected_cpp.txt"

# The README's command lines for MinGW, from its table: what follows the source file.
readme_flags() {
    grep -o "\`$1 $2 [^\`]*\`" "$sdk/README.md" | head -n 1 | sed "s/^\`$1 $2 //; s/\`\$//"
}
c_flags=$(readme_flags $prefix-gcc app.c) cxx_flags=$(readme_flags $prefix-g++ app.cpp)
[ -n "$c_flags" ] && [ -n "$cxx_flags" ] ||
    { echo "FAILED: the README lacks the $prefix-gcc app.c or $prefix-g++ app.cpp command line"; exit 1; }
echo "$prefix-gcc flags: $c_flags; $prefix-g++ flags: $cxx_flags"
[ "$(readme_flags gcc app.c)" = "$c_flags" ] && [ "$(readme_flags g++ app.cpp)" = "$cxx_flags" ] ||
    { echo "FAILED: the README's native gcc or g++ line differs from its $prefix one"; exit 1; }

# As a developer types them, in the unpacked folder, with the compilers the README names.
cp "$work/sample.c" "$work/sample.cpp"
# Clean as C and as C++ with every usual warning on.
for language in c c++; do
    (cd "$sdk" && $prefix-gcc -x $language -Wall -Wextra -Werror -Iinclude -c "$work/sample.c" -o "$work/warnings.o") ||
        { echo "FAILED: the README's C sample gives warnings as $language under -Wall -Wextra"; exit 1; }
done
echo "the README's C sample compiles without a warning as C and as C++ under -Wall -Wextra"
(cd "$sdk" && $prefix-gcc "$work/sample.c" "$work/driver.c" $c_flags -o "$work/sample_c.exe")
(cd "$sdk" && $prefix-g++ "$work/sample.cpp" "$work/driver.cpp" $cxx_flags -o "$work/sample_cpp.exe")
cp "$sdk/bin/Quentil.dll" "$work/"

failures=0
for program in sample_c sample_cpp; do
    # Only Windows system DLLs and Quentil.dll: nothing else needs to travel with it.
    others=$($prefix-objdump -p "$work/$program.exe" | sed -n 's/^\tDLL Name: //p' |
             grep -vixE 'Quentil.dll|KERNEL32.dll|msvcrt.dll|OLEAUT32.dll|USER32.dll|ADVAPI32.dll' || true)
    [ -z "$others" ] || { echo "FAILED: $program.exe needs $others beside it"; failures=1; }
    status=0
    "$wine_run" "$work/$program.exe" >"$work/$program.raw" || status=$?
    [ $status -eq 0 ] || { echo "FAILED: $program.exe exited with $status"; failures=1; }
    tr -d '\r' <"$work/$program.raw" >"$work/$program.out"
    diff -u "$work/expected_${program#sample_}.txt" "$work/$program.out" || { echo "FAILED: $program.exe printed other lines"; failures=1; }
done
# The sample of "Loading it at run time", built as that section says, with no import library:
# beside the DLL it counts list 1, in a folder without the DLL it says so and exits with 1.
awk '/^## Loading it at run time/ { section = 1; next }
     /^## / { section = 0 }
     section && /^```c$/ { code = 1; next }
     section && code && /^```$/ { exit }
     code { print }' "$sdk/README.md" >"$work/load.c"
grep -q 'QUENTIL_PROC' "$work/load.c" || { echo "FAILED: no run-time loading sample with QUENTIL_PROC in the README"; exit 1; }
load_flags=$(readme_flags $prefix-gcc load.c)
[ -n "$load_flags" ] && [ "$(readme_flags gcc load.c)" = "$load_flags" ] ||
    { echo "FAILED: the README lacks a $prefix-gcc load.c line, or its gcc load.c line differs"; exit 1; }
mkdir -p "$work/load-beside" "$work/load-alone"
(cd "$sdk" && $prefix-gcc "$work/load.c" $load_flags -o "$work/load-beside/load.exe")
if $prefix-objdump -p "$work/load-beside/load.exe" | grep -qi 'DLL Name: Quentil.dll'; then
    echo "FAILED: load.exe imports Quentil.dll"; failures=1
fi
cp "$work/load-beside/load.exe" "$work/load-alone/"
cp "$sdk/bin/Quentil.dll" "$work/load-beside/"
# load_sample DIR EXPECTED_STATUS EXPECTED_LINE
load_sample() {
    status=0
    "$wine_run" "$1/load.exe" >"$1/out.raw" || status=$?
    line=$(tr -d '\r' <"$1/out.raw")
    if [ $status -ne "$2" ] || [ "$line" != "$3" ]; then
        echo "FAILED: load.exe in $1 exited with $status and printed '$line', not $2 and '$3'"; failures=1
    else
        echo "load.exe in $(basename "$1"): $line (exit $status)"
    fi
}
"$wine_run" "$sdk/bin/favo.exe" clear main >/dev/null && "$wine_run" "$sdk/bin/favo.exe" add main --name "Loaded" >/dev/null ||
    { echo "FAILED: favo could not make list 1 hold one entry"; exit 1; }
load_sample "$work/load-beside" 0 "entries in list 1: 1"
"$wine_run" "$sdk/bin/favo.exe" clear main >/dev/null || { echo "FAILED: favo could not clear list 1"; exit 1; }
load_sample "$work/load-alone" 1 "Quentil.dll is not installed: favorites are off"

[ $failures -eq 0 ] && echo "the README's C sample works as C and as C++, and its run-time loading sample with and without the DLL ($prefix)"
exit $failures
