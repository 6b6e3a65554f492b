#!/bin/sh
# Builds msvc_caller.c the MSVC way against the unpacked archive (clang for the MSVC target,
# lld-link with SafeSEH, the archive's Quentil.lib), checks that it imports the six
# undecorated names from Quentil.dll, and runs it under Wine beside the archive's DLL.
# Then builds it again as a CMake project with an MSVC-style toolchain (msvc_consumer/),
# which find_package(Quentil) must give Quentil.lib, and runs that too.
# usage: msvc_caller.sh UNPACKED_DIR WORK_DIR CLANG LLD_LINK LLVM_DLLTOOL LLVM_READOBJ WINE_RUN
set -eu
sdk="$1" work="$2" clang="$3" lld_link="$4" dlltool="$5" readobj="$6" wine_run="$7"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"

# Debian has no MSVC C runtime or system import libraries: the caller uses only kernel32
# and oleaut32, whose import libraries come from the .def files beside this script.
for dll in kernel32 oleaut32; do
    "$dlltool" -m i386 -k -d "$here/$dll.def" -l "$work/$dll.lib"
done
# MinGW's headers, read as the MSVC target: they need _X86_ and a GNU version to parse.
"$clang" --target=i686-pc-windows-msvc -D_X86_ -fgnuc-version=4.2.1 -O1 -fno-stack-protector \
    -isystem /usr/i686-w64-mingw32/include -I"$sdk/include" -Wall -Werror \
    -c "$here/msvc_caller.c" -o "$work/msvc_caller.obj"
"$lld_link" /nologo /machine:x86 /safeseh /subsystem:console /entry:msvc_caller_main /nodefaultlib \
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
      -DCMAKE_TOOLCHAIN_FILE="$here/msvc_consumer/clang-msvc-i686.cmake" \
      -DCMAKE_PREFIX_PATH="$sdk" -DSYSTEM_LIBS="$work" >/dev/null
cmake --build "$work/cmake" >/dev/null
cp "$sdk/bin/Quentil.dll" "$work/cmake/"
"$wine_run" "$work/cmake/msvc_caller.exe"
