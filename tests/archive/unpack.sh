#!/bin/sh
# Makes the release archives (the build's dist target), checks them against SHA256SUMS,
# which must list both, and unpacks each where the archive tests find it, as a Windows
# developer would; the per-user packages are copied beside them for the installer tests.
# usage: unpack.sh BUILD_DIR UNPACK_DIR
set -eu
build="$1" unpack="$2"
cmake --build "$build" --target dist >/dev/null
(cd "$build/dist" && sha256sum --quiet -c SHA256SUMS)
for file in win32.zip win64.zip x86.msi x64.msi; do
    grep -q "  Quentil-.*-$file\$" "$build/dist/SHA256SUMS" ||
        { echo "FAILED: SHA256SUMS does not list the $file"; cat "$build/dist/SHA256SUMS"; exit 1; }
done
rm -rf "$unpack" && mkdir -p "$unpack"
for zip in "$build"/dist/Quentil-*-win32.zip "$build"/dist/Quentil-*-win64.zip; do
    (cd "$unpack" && cmake -E tar xf "$zip")
    echo "unpacked $zip ($(wc -c <"$zip") bytes) into $unpack"
done
cp "$build"/dist/Quentil-*-x86.msi "$build"/dist/Quentil-*-x64.msi "$unpack/"
