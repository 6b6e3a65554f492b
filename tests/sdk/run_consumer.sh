#!/bin/sh
# Builds the separate consumer project with MinGW against the unpacked release archive,
# found through CMAKE_PREFIX_PATH alone, and runs the consumer under Wine.
# usage: run_consumer.sh UNPACKED_DIR WORK_DIR SOURCE_DIR WINE_RUN
set -eu
sdk="$1" consumer="$2" source="$3" wine_run="$4"
rm -rf "$consumer"

cmake -S "$source/tests/sdk/consumer" -B "$consumer" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" \
      -DCMAKE_PREFIX_PATH="$sdk" >/dev/null
cmake --build "$consumer" >/dev/null
# The MinGW consumer links the GNU-format import library.
grep -q 'libQuentil.dll.a' "$consumer/CMakeFiles/consumer.dir/linkLibs.rsp" "$consumer/CMakeFiles/consumer.dir/link.txt" 2>/dev/null ||
    { echo "the MinGW consumer did not link lib/libQuentil.dll.a"; exit 1; }
"$wine_run" "$consumer/consumer.exe"
