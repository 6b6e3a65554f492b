#!/bin/sh
# Compares a screenshot with its reference. Both are blurred first, so that antialiasing
# noise scores 0; then pixels that differ by more than 10% are counted ("AE"). A changed word
# counts a few hundred, a changed font thousands. Writes the count to standard output.
# usage: compare-shot.sh SHOT REFERENCE LIMIT   (exit 0: at most LIMIT pixels differ;
#        1: more, or another size; 2: an image is missing or unreadable)
shot="$1" reference="$2" limit="$3"
[ -r "$shot" ] && [ -r "$reference" ] || { echo "missing"; exit 2; }
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
convert "$shot" -blur 0x1 "$work/shot.png" && convert "$reference" -blur 0x1 "$work/reference.png" || { echo "unreadable"; exit 2; }
if [ "$(identify -format %wx%h "$work/shot.png")" != "$(identify -format %wx%h "$work/reference.png")" ]; then
    echo "size $(identify -format %wx%h "$shot") against $(identify -format %wx%h "$reference")"
    exit 1
fi
differing=$(compare -metric AE -fuzz 10% "$work/shot.png" "$work/reference.png" "$work/difference.png" 2>&1 >/dev/null)
echo "$differing"
awk -v differing="$differing" -v limit="$limit" 'BEGIN { exit !(differing + 0 <= limit + 0) }' 
