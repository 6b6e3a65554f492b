#!/bin/sh
# One release archive's contents: exactly the expected files, in this order and with these
# modes, below one top folder, all with one time; the same bytes when it is made again
# later; no path of the source or build tree inside the programs or import libraries; and a
# README of the archive's own.
# usage: content_test.sh x86|x64 BUILD_DIR SOURCE_DIR UNPACKED_DIR
set -u
arch="$1" build="$2" source="$3" sdk="$4"
here=$(dirname "$0")
case "$arch" in
x86) windows=win32 processor=i686 ;;
x64) windows=win64 processor=x86_64 ;;
esac
zip=$(ls "$build"/dist/Quentil-*-$windows.zip)
top=$(basename "$zip" .zip)
work="$build/archive-test/content-$arch"
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAILED: $*"; failures=1; }

# Mode and name of every entry, in the archive's order; and the set of entry times.
cmake -E tar tvf "$zip" >"$work/listing.txt" || fail "cannot list $zip"
awk -v top="$top/" '{ name = $NF; sub("^" top, "", name); print $1, name }' "$work/listing.txt" >"$work/content.txt"
# A third word names the one architecture whose archive holds the file.
sed "s/PROCESSOR/$processor/" "$here/expected-content.txt" |
    awk -v arch="$arch" 'NF == 2 || $3 == arch { print $1, $2 }' >"$work/expected.txt"
diff -u "$work/expected.txt" "$work/content.txt" || fail "the archive holds other files than expected (diff above)"
awk -v top="$top/" 'index($NF, top) != 1 { print "outside " top ": " $NF }' "$work/listing.txt" | grep . && fail "entries outside the top folder"
times=$(awk '{ print $(NF-3), $(NF-2), $(NF-1) }' "$work/listing.txt" | sort -u | wc -l)
[ "$times" -eq 1 ] || fail "the entries carry $times different times, not one"

# Made again a second later, from a fresh install, the archive has the same bytes, and so
# has SHA256SUMS; at the first one's moment, which a commit made in between would move.
cp "$zip" "$work/first.zip"
cp "$build/dist/SHA256SUMS" "$work/first.sums"
epoch=$(cat "$build/dist-stage/source-date-epoch.txt") || fail "make dist left no source-date-epoch.txt"
sleep 1
SOURCE_DATE_EPOCH="$epoch" cmake --build "$build" --target dist >/dev/null || fail "make dist failed the second time"
cmp "$work/first.zip" "$zip" || fail "a second make dist gave other bytes"
cmp "$work/first.sums" "$build/dist/SHA256SUMS" || fail "a second make dist gave another SHA256SUMS"

# No build or source path in what was built, neither as it is nor made into a symbol name
# (GNU dlltool turns the output path's other characters into underscores).
for file in bin/Quentil.dll bin/favo.exe bin/FavoOrganizer.exe lib/libQuentil.dll.a lib/Quentil.lib; do
    for dir in "$(cd "$build" && pwd)" "$(cd "$source" && pwd)"; do
        symbol=$(printf '%s' "$dir" | tr -c 'A-Za-z0-9' '_')
        grep -qF "$dir" "$sdk/$file" && fail "$file holds the path $dir"
        grep -qF "$symbol" "$sdk/$file" && fail "$file holds a symbol made from the path $dir"
    done
done

# The archive's README is its own: about the archive's files, not the source tree's make
# targets and folders, and with every placeholder of its template filled in.
grep -nE '`make [a-z]|\btests/|\bscripts/|@[A-Z_]+@' "$sdk/README.md" &&
    fail "the archive's README.md speaks of the source tree or keeps a placeholder (lines above)"
grep -q "^# Quentil .* SDK" "$sdk/README.md" || fail "the archive's README.md is not the SDK's own"

[ $failures -eq 0 ] && echo "archive content of $top.zip: $(wc -l <"$work/content.txt") files as expected, one time, same bytes when made again, $(wc -c <"$zip") bytes"
exit $failures
