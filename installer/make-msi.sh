#!/bin/sh
# Builds the per-user package of one architecture from an installed SDK folder (its bin/ and
# LICENSE) and the manual (docs/), with wixl from installer/Quentil.wxs, then adds what wixl
# cannot write (installer/tables.sql) and sets the summary with msibuild.
# The same inputs give the same bytes: the files go into the cabinet with one fixed time,
# wixl runs with its clock stopped at that time (faketime -f: without it the clock runs on from
# there, and a wixl slowed by a busy machine writes a later second), its tables are fixed up in a fixed
# order, and the package code is made from a digest of everything that goes in. The product
# code is made from the architecture and the version alone, so that the same version
# installed again is the same product (a repair), and every other version another one.
# usage: make-msi.sh x86|x64 VERSION SDK_DIR SOURCE_DIR EPOCH OUT.msi
set -eu
arch="$1" version="$2" sdk="$3" source="$4" epoch="$5" out="$6"
here=$(cd "$(dirname "$0")" && pwd)
upgrade_code=21264843-07EA-449F-900D-FAF012C5C1B0
case "$arch" in
x86) template="Intel;1033" ;;
x64) template="x64;1033" ;;
*) echo "make-msi: the architecture is x86 or x64, not '$arch'" >&2; exit 2 ;;
esac
for tool in wixl msibuild faketime python3; do
    command -v "$tool" >/dev/null ||
        { echo "make-msi: $tool is missing (scripts/bootstrap.sh installs it)" >&2; exit 1; }
done

# The files as they are installed, all with the same time.
work="$out.files"
rm -rf "$work" && mkdir -p "$work/Manual"
cp "$sdk/bin/Quentil.dll" "$sdk/bin/favo.exe" "$sdk/bin/FavoOrganizer.exe" "$work/"
cp "$sdk/LICENSE" "$work/LICENSE.txt"
cp "$source/docs/favo.md" "$source/docs/organizer.md" "$source/docs/sdk.md" "$source/docs/design.md" \
   "$source/docs/building.md" "$work/Manual/"
find "$work" -exec touch -h -d "@$epoch" {} +

# name-based UUIDs (version 5) under the upgrade code
uuid_of() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$1"; }
inputs=$( (cd "$work" && find . -type f | LC_ALL=C sort | xargs sha256sum)
          sha256sum <"$here/Quentil.wxs"; sha256sum <"$here/tables.sql"; echo "$arch $version $epoch")
package_code=$(uuid_of "package $(echo "$inputs" | sha256sum | cut -d' ' -f1)")
product_code=$(uuid_of "product Quentil $arch $version")
kib=$(( ($(find "$work" -type f -exec cat {} + | wc -c) + 1023) / 1024 ))

rm -f "$out"
(cd "$work" && TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" \
    wixl -a "$arch" -D Arch="$arch" -D Version="$version" -D ProductCode="$product_code" -D ArpSize="$kib" \
         -o "$out" "$here/Quentil.wxs") >"$out.log" 2>&1 ||
    { cat "$out.log" >&2; echo "make-msi: wixl failed" >&2; exit 1; }
[ -s "$out" ] || { echo "make-msi: wixl made no $out" >&2; exit 1; }
# msibuild makes an empty database of a name it does not find: only the package wixl made is changed.
sed -e '/^--/d' -e '/^$/d' -e "s/@VERSION@/$version/g" -e "s/@UPGRADE_CODE@/{$upgrade_code}/g" "$here/tables.sql" |
while IFS= read -r query; do
    msibuild "$out" -q "$query" >>"$out.log" 2>&1 ||
        { cat "$out.log" >&2; echo "make-msi: msibuild refused: $query" >&2; rm -f "$out"; exit 1; }
done
[ -s "$out" ] || exit 1
msibuild "$out" -s "Quentil $version ($arch)" "Halvoreth" "$template" "{$package_code}"
rm -rf "$work" "$out.log"
echo "make-msi: $out: Quentil $version for $arch, product {$product_code}, package {$package_code}, $kib KiB installed"
