#!/bin/sh
# The archive README's CMake recipe, followed to the letter against one unpacked archive: its
# CMakeLists.txt and its command lines (for win64 with the archive and toolchain file the
# README names for it), with no flag of our own, for a plain C++ program made of the README's
# C sample and a main that uses iostream and exceptions. The program must import only
# Windows' DLLs and Quentil.dll, and run under Wine with nothing but Quentil.dll beside it.
# usage: readme_cmake_test.sh x86|x64 UNPACKED_DIR WORK_DIR WINE_RUN
set -eu
arch="$1" sdk="$2" work="$3" wine_run="$4"
top=$(basename "$sdk")
rm -rf "$work" && mkdir -p "$work/app"
readme="$sdk/README.md"

# block SECTION LANGUAGE: the first fenced block of LANGUAGE in the section whose heading
# begins with SECTION.
block() {
    awk -v heading="## $1" -v fence="\`\`\`$2" '
        index($0, heading) == 1 { section = 1; next }
        /^## / { section = 0 }
        section && $0 == fence { code = 1; next }
        section && code && /^```$/ { exit }
        code { print }' "$readme"
}
block "Calling it from CMake" cmake >"$work/app/CMakeLists.txt"
block "Calling it from CMake" sh >"$work/commands.sh"
grep -q 'Quentil::Quentil' "$work/app/CMakeLists.txt" && grep -q 'cmake --build' "$work/commands.sh" ||
    { echo "FAILED: the README's CMake section lacks its CMakeLists.txt or its command lines"; exit 1; }
case "$arch" in
x86) prefix=i686-w64-mingw32 ;;
x64) prefix=x86_64-w64-mingw32
     # What the README tells a 64-bit program to take instead.
     win64=$(echo "$top" | sed 's/-win64$//')-win64
     grep -q "take \`$win64\` and its" "$readme" && grep -q '`toolchain/mingw-x86_64.cmake` instead' "$readme" ||
         { echo "FAILED: the README does not say what a 64-bit program takes instead"; exit 1; }
     sed -i -e 's/-win32/-win64/g' -e 's/mingw-i686\.cmake/mingw-x86_64.cmake/g' "$work/commands.sh" ;;
esac
grep -q "$top" "$work/commands.sh" || { cat "$work/commands.sh"; echo "FAILED: the command lines do not name $top"; exit 1; }

# The README's C sample and a C++ main around it.
awk '/^## Calling it from C or C\+\+/ { section = 1; next }
     /^## / { section = 0 }
     section && /^```c$/ { code = 1; next }
     section && code && /^```$/ { exit }
     code { print }' "$readme" >"$work/app/app.cpp"
grep -q 'show_and_add' "$work/app/app.cpp" || { echo "FAILED: no C sample with show_and_add in the README"; exit 1; }
cat >>"$work/app/app.cpp" <<'MAIN'
#include <iostream>
#include <stdexcept>
#include <string>

static bool clear_main()
{
    if (!LockFavoData()) return false;
    RemoveAllFavoData(FAVO_LIST_MAIN);
    UnLockFavoData();
    return GetFavoCount(FAVO_LIST_MAIN) == 0;
}

int main()
{
    try {
        throw std::runtime_error(std::string("the C++ runtime") + " unwinds");
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    }
    if (!clear_main()) return 9;
    show_and_add();
    show_and_add();
    fflush(stdout);
    if (!clear_main()) return 9;
    std::cout << "cleared" << std::endl;
    return 0;
}
MAIN
printf '%s\n' "the C++ runtime unwinds" "added as 1" "1 Example" "added as 2" "cleared" >"$work/expected.txt"

# As a developer runs them, beside the unpacked archive.
ln -s "$sdk" "$work/$top"
echo "running the README's commands for $arch:"; sed 's/^/  /' "$work/commands.sh"
(cd "$work" && sh -eu commands.sh) >"$work/build.log" 2>&1 || { cat "$work/build.log"; echo "FAILED: the README's commands failed"; exit 1; }

failures=0
others=$($prefix-objdump -p "$work/out/app.exe" | sed -n 's/^\tDLL Name: //p' |
         grep -vixE 'Quentil.dll|KERNEL32.dll|msvcrt.dll|OLEAUT32.dll|USER32.dll|ADVAPI32.dll' || true)
[ -z "$others" ] || { echo "FAILED: app.exe needs $(echo $others) beside it"; failures=1; }
status=0
"$wine_run" "$work/out/app.exe" >"$work/app.raw" || status=$?
tr -d '\r' <"$work/app.raw" >"$work/app.out"
[ $status -eq 0 ] || { echo "FAILED: app.exe exited with $status (53: a DLL it imports is missing)"; failures=1; }
diff -u "$work/expected.txt" "$work/app.out" || { echo "FAILED: app.exe printed other lines"; failures=1; }
[ $failures -eq 0 ] && echo "the README's CMake recipe gives a C++ program that runs with only Quentil.dll beside it ($arch)"
exit $failures
