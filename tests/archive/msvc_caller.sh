#!/bin/sh
# Builds msvc_caller.c the MSVC way against one unpacked archive (clang for the MSVC target
# of its architecture, lld-link, with SafeSEH on x86, the archive's Quentil.lib), checks
# that it imports the six undecorated names from Quentil.dll, and runs it under Wine beside
# the archive's DLL. Then builds it again as a CMake project with an MSVC-style toolchain
# (msvc_consumer/), which find_package(Quentil) must give Quentil.lib, and runs that too.
# Last, while the favo.exe of the other archive (a program of the other bitness) holds the
# write lock, the caller must find it taken.
# usage: msvc_caller.sh x86|x64 UNPACKED_DIR OTHER_UNPACKED_DIR WORK_DIR CLANG LLD_LINK
#                       LLVM_DLLTOOL LLVM_READOBJ WINE_RUN
set -eu
arch="$1" sdk="$2" other_sdk="$3" work="$4" clang="$5" lld_link="$6" dlltool="$7" readobj="$8" wine_run="$9"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
case "$arch" in
x86) triple=i686-pc-windows-msvc machine="/machine:x86 /safeseh" dll_machine=i386 processor=i686
     macro=_X86_ undecorate=s/^// ;;
x64) triple=x86_64-pc-windows-msvc machine=/machine:x64 dll_machine=i386:x86-64 processor=x86_64
     macro=_AMD64_ undecorate=s/@[0-9]*$// ;;
esac

# Debian has no MSVC C runtime or system import libraries: the caller uses only kernel32
# and oleaut32, whose import libraries come from the .def files beside this script (their
# stdcall names, which x64 does not decorate).
for dll in kernel32 oleaut32; do
    sed "$undecorate" "$here/$dll.def" >"$work/$dll.def"
    "$dlltool" -m $dll_machine -k -d "$work/$dll.def" -l "$work/$dll.lib"
done
# MinGW's headers, read as the MSVC target: they need the processor's macro and a GNU
# version to parse.
"$clang" --target=$triple -D$macro -fgnuc-version=4.2.1 -O1 -fno-stack-protector \
    -isystem /usr/$processor-w64-mingw32/include -I"$sdk/include" -Wall -Werror \
    -c "$here/msvc_caller.c" -o "$work/msvc_caller.obj"
"$lld_link" /nologo $machine /subsystem:console /entry:msvc_caller_main /nodefaultlib \
    /out:"$work/msvc_caller.exe" "$work/msvc_caller.obj" "$sdk/lib/Quentil.lib" \
    "$work/kernel32.lib" "$work/oleaut32.lib"

# The names it imports from Quentil.dll: the six exports, undecorated.
"$readobj" --coff-imports "$work/msvc_caller.exe" | awk '
    /^ *Name: / { dll = $2 }
    /^ *Symbol: / && tolower(dll) == "quentil.dll" { print $2 }' | sort >"$work/imports.txt"
printf '%s\n' AddFavoData GetFavoCount GetFavoData LockFavoData RemoveAllFavoData UnLockFavoData \
    >"$work/expected-imports.txt"
if ! cmp -s "$work/imports.txt" "$work/expected-imports.txt"; then
    echo "msvc_caller.exe imports from Quentil.dll:"; cat "$work/imports.txt"
    echo "expected:"; cat "$work/expected-imports.txt"
    exit 1
fi

cp "$sdk/bin/Quentil.dll" "$work/"
"$wine_run" "$work/msvc_caller.exe"

cmake -S "$here/msvc_consumer" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$here/msvc_consumer/clang-msvc-$processor.cmake" \
      -DCMAKE_PREFIX_PATH="$sdk" -DSYSTEM_LIBS="$work" >/dev/null
cmake --build "$work/cmake" >/dev/null
cp "$sdk/bin/Quentil.dll" "$work/cmake/"
"$wine_run" "$work/cmake/msvc_caller.exe"

# The lock is one for both bitnesses: msvc_caller exits with 1 when it cannot take it.
. "$here/hold_lock.sh"
hold_lock_with "$other_sdk/bin/favo.exe" "$wine_run" "$work"
status=0
"$wine_run" "$work/msvc_caller.exe" || status=$?
release_lock
[ $status -eq 1 ] ||
    { echo "FAILED: msvc_caller.exe exited with $status while the other archive's favo held the lock, not 1"; exit 1; }
echo "msvc_caller.exe found the lock taken by the favo.exe of $(basename "$other_sdk")"
