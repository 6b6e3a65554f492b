#!/bin/sh
# Makes the release archive (the build's dist target), checks it against its SHA256SUMS and
# unpacks it where the archive tests find it, as a Windows developer would.
# usage: unpack.sh BUILD_DIR UNPACK_DIR
set -eu
build="$1" unpack="$2"
cmake --build "$build" --target dist >/dev/null
(cd "$build/dist" && sha256sum --quiet -c SHA256SUMS)
rm -rf "$unpack" && mkdir -p "$unpack"
zip=$(ls "$build"/dist/Quentil-*-win32.zip)
(cd "$unpack" && cmake -E tar xf "$zip")
echo "unpacked $zip ($(wc -c <"$zip") bytes) into $unpack"
