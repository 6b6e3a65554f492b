#!/bin/sh
# Builds the separate consumer project (C and C++) with MinGW against one unpacked release
# archive, found through CMAKE_PREFIX_PATH alone, with the toolchain file the archive
# carries and no link flags of its own, checks that they import only Windows' DLLs and
# Quentil.dll, and runs both consumers under Wine; while the favo.exe of the other archive (a
# program of the other bitness) holds the write lock, the consumer must fail to take it.
# With both archives on the prefix path, find_package must take the one of the toolchain's
# bitness; with only the other one, configuring must stop with CMake's plain error naming
# the bitness. Under a toolchain with CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY, Quentil_DIR
# finds it where the prefix path does not.
# usage: run_consumer.sh UNPACKED_DIR OTHER_ARCH_UNPACKED_DIR WORK_DIR SOURCE_DIR WINE_RUN
set -eu
sdk="$1" other_sdk="$2" consumer="$3" source="$4" wine_run="$5"
rm -rf "$consumer" "$consumer-other" "$consumer-both" "$consumer-only"
mkdir -p "$(dirname "$consumer")"
toolchain=$(ls "$sdk"/toolchain/mingw-*.cmake)

cmake -S "$source/tests/sdk/consumer" -B "$consumer" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$sdk" >/dev/null
cmake --build "$consumer" >/dev/null
# The MinGW consumers link the GNU-format import library.
for target in consumer consumer_cpp; do
    grep -q 'libQuentil.dll.a' "$consumer/CMakeFiles/$target.dir/linkLibs.rsp" "$consumer/CMakeFiles/$target.dir/link.txt" 2>/dev/null ||
        { echo "the MinGW $target did not link lib/libQuentil.dll.a"; exit 1; }
    # Only Windows' DLLs and Quentil.dll: no MinGW runtime DLL has to travel with it.
    others=$(x86_64-w64-mingw32-objdump -p "$consumer/$target.exe" | sed -n 's/^\tDLL Name: //p' |
             grep -vixE 'Quentil.dll|KERNEL32.dll|msvcrt.dll|OLEAUT32.dll|USER32.dll|ADVAPI32.dll' || true)
    [ -z "$others" ] || { echo "FAILED: $target.exe needs $others beside it"; exit 1; }
    "$wine_run" "$consumer/$target.exe"
    echo "$target.exe ($toolchain) ran against $sdk"
done

. "$source/tests/archive/hold_lock.sh"
hold_lock_with "$other_sdk/bin/favo.exe" "$wine_run" "$consumer"
status=0
"$wine_run" "$consumer/consumer.exe" >"$consumer/held.txt" || status=$?
release_lock
grep -q 'FAILED: take the lock' "$consumer/held.txt" && [ $status -eq 1 ] ||
    { cat "$consumer/held.txt"; echo "the holder's output:"; cat "$consumer/holder.log"
      echo "FAILED: consumer.exe (exit code $status) took the lock the other archive's favo held"; exit 1; }
echo "consumer.exe found the lock taken by the favo.exe of $other_sdk"

# Both SDKs on the prefix path, the other one first: the toolchain's own is found.
cmake -S "$source/tests/sdk/consumer" -B "$consumer-both" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      "-DCMAKE_PREFIX_PATH=$other_sdk;$sdk" >/dev/null
found=$(sed -n 's/^Quentil_DIR:PATH=//p' "$consumer-both/CMakeCache.txt")
[ "$found" = "$sdk/lib/cmake/Quentil" ] ||
    { echo "FAILED: with both SDKs on the prefix path, find_package took $found"; exit 1; }
echo "with both SDKs on the prefix path, find_package took $found"

# The same toolchain with the usual ONLY for packages: the prefix path alone does not find
# the SDK, Quentil_DIR does.
sed 's/^set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)$/set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)/' "$toolchain" \
    >"$consumer-only.cmake"
grep -q 'MODE_PACKAGE ONLY' "$consumer-only.cmake" || { echo "FAILED: $toolchain does not set the package mode to BOTH"; exit 1; }
rm -rf "$consumer-only"
if cmake -S "$source/tests/sdk/consumer" -B "$consumer-only" -DCMAKE_TOOLCHAIN_FILE="$consumer-only.cmake" \
         -DCMAKE_PREFIX_PATH="$sdk" >"$consumer-only.log" 2>&1; then
    echo "FAILED: with the package mode ONLY, the prefix path alone found the SDK"; exit 1
fi
cmake -S "$source/tests/sdk/consumer" -B "$consumer-only" -DCMAKE_TOOLCHAIN_FILE="$consumer-only.cmake" \
      -DQuentil_DIR="$sdk/lib/cmake/Quentil" >/dev/null ||
    { echo "FAILED: with the package mode ONLY, Quentil_DIR did not find the SDK"; exit 1; }
echo "with the package mode ONLY, only Quentil_DIR finds the SDK"

# This toolchain with only the other architecture's SDK on the prefix path.
if cmake -S "$source/tests/sdk/consumer" -B "$consumer-other" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
         -DCMAKE_PREFIX_PATH="$other_sdk" >"$consumer-other.log" 2>&1; then
    echo "FAILED: the consumer configured against the SDK of the other architecture, $other_sdk"; exit 1
fi
grep -q 'version: 1.0.0 (\(32\|64\)bit)' "$consumer-other.log" ||
    { cat "$consumer-other.log"; echo "FAILED: the refusal does not name the SDK's bitness"; exit 1; }
echo "refused as it should, against $other_sdk: $(grep -m1 'version: 1.0.0' "$consumer-other.log" | sed 's/^ *//')"
