#!/bin/sh
# The archives' README and the manual's SDK page agree: both archives carry the same README,
# and every fenced block of it (each sample, CMakeLists.txt and command line, which the other
# archive tests build and run) stands in docs/sdk.md too, line for line.
# usage: readme_docs_test.sh UNPACKED_X86_DIR UNPACKED_X64_DIR SOURCE_DIR WORK_DIR
set -u
sdk="$1" sdk64="$2" source="$3" work="$4"
rm -rf "$work" && mkdir -p "$work/readme" "$work/docs"
failures=0
cmp -s "$sdk/README.md" "$sdk64/README.md" || { echo "FAILED: the two archives carry different READMEs"; failures=1; }

# blocks FILE DIR: each fenced block of FILE into DIR/N.LANGUAGE.
blocks() {
    awk -v dir="$2" '
        !code && /^```[a-z]+$/ { code = 1; n++; out = dir "/" n "." substr($0, 4); printf "" >out; next }
        code && /^```$/ { code = 0; close(out); next }
        code { print >out }' "$1"
}
blocks "$sdk/README.md" "$work/readme"
blocks "$source/docs/sdk.md" "$work/docs"
count=0
for block in "$work"/readme/*; do
    [ -e "$block" ] || { echo "FAILED: the archive's README has no fenced blocks"; exit 1; }
    count=$((count + 1))
    found=""
    for candidate in "$work"/docs/*."${block##*.}"; do
        cmp -s "$block" "$candidate" && found="$candidate" && break
    done
    if [ -z "$found" ]; then
        echo "FAILED: docs/sdk.md lacks this ${block##*.} block of the archive's README:"; sed 's/^/  /' "$block"
        failures=1
    fi
done
[ $failures -eq 0 ] && echo "each of the $count fenced blocks of the archive's README stands in docs/sdk.md too"
exit $failures
