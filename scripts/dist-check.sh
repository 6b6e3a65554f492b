#!/bin/sh
# Reproducibility: two clean builds of the work tree in two different directories (of
# different path lengths) must give byte-identical DLLs, import libraries and favo.exe of
# both architectures, FavoOrganizer.exe, release archives and the per-user .msi packages (made
# unsigned: no certificate is passed on). Prints each file's SHA256; exit code 1 when any pair
# differs.
# usage: dist-check.sh WORK_DIR [JOBS]
set -eu
work="$1" jobs="${2:-2}"
source=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
first="$work/a" second="$work/second-build-elsewhere"

for dir in "$first" "$second"; do
    echo "dist-check: clean build in $dir"
    cmake -S "$source" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-i686.cmake" >/dev/null
    env -u SIGN_CERT -u SIGN_KEY cmake --build "$dir" -j "$jobs" --target dist >/dev/null
done

failures=0
for file in bin/Quentil.dll lib/libQuentil.dll.a lib/Quentil.lib bin/favo.exe \
            x64/bin/Quentil.dll x64/lib/libQuentil.dll.a x64/lib/Quentil.lib x64/bin/favo.exe bin/FavoOrganizer.exe x64/bin/FavoOrganizer.exe dist/SHA256SUMS \
            $(cd "$first" && ls dist/Quentil-*-win32.zip dist/Quentil-*-win64.zip dist/Quentil-*-x86.msi dist/Quentil-*-x64.msi); do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "same      $(sha256sum <"$first/$file" | cut -d' ' -f1)  $(wc -c <"$first/$file") bytes  $file"
    else
        echo "DIFFERENT $file"; cmp "$first/$file" "$second/$file" || true; failures=1
    fi
done
[ $failures -eq 0 ] && echo "dist-check: both builds gave the same bytes"
exit $failures
