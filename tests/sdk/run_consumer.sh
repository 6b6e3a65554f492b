#!/bin/sh
# Installs the SDK from this build into a prefix inside the build tree, checks its layout,
# builds the separate consumer project against it and runs the consumer under Wine.
# usage: run_consumer.sh BUILD_DIR SOURCE_DIR
set -eu
build="$1" source="$2"
prefix="$build/sdk-test/prefix" consumer="$build/sdk-test/consumer"
rm -rf "$build/sdk-test"

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/Quentil.dll bin/favo.exe include/Quentil.h lib/libQuentil.dll.a lib/Quentil.def \
            lib/cmake/Quentil/QuentilConfig.cmake lib/cmake/Quentil/QuentilConfigVersion.cmake; do
    [ -f "$prefix/$file" ] || { echo "the installed SDK lacks $file" >&2; exit 1; }
done

cmake -S "$source/tests/sdk/consumer" -B "$consumer" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" \
      -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$consumer" >/dev/null
"$build/test-wine-run" "$consumer/consumer.exe"
