#!/bin/sh
# The README's tour works as written: each of its favo command lines, run in order in a
# prefix of this test's own with empty lists, ends with exit code 0, and the list it built
# holds the entry the tour added and changed.
# usage: readme_tour_test.sh WINE_RUN FAVO_EXE README
set -u
# A reader's terminal is UTF-8: Wine reads the command lines' texts in the locale's encoding.
export LC_ALL=C.UTF-8
wine_run="$1" favo="$2" readme="$3"
failures=0

# The lines of the fenced block under "## A tour" that run favo, without their comments.
tour=$(awk '/^## A tour/ { section = 1; next }
            /^## / { section = 0 }
            section && /^```sh$/ { code = 1; next }
            code && /^```$/ { exit }
            code && /^favo / { sub(/ +#.*$/, ""); print }' "$readme")
[ "$(printf '%s\n' "$tour" | grep -c .)" -ge 3 ] ||
    { printf '%s\n' "$tour"; echo "FAILED: the README's tour has fewer than three favo lines"; exit 1; }

# Files the tour names below build/ are made beside the test.
mkdir -p build
printf '%s\n' "$tour" >tour.txt
while IFS= read -r line; do
    eval "set -- ${line#favo }"  # the README's own quoting, as a shell reads it
    status=0
    "$wine_run" "$favo" "$@" </dev/null >out.txt 2>&1 || status=$?
    tr -d '\r' <out.txt
    [ $status -eq 0 ] || { echo "FAILED: '$line' exited with $status"; failures=1; }
done <tour.txt

# What the tour's add and set made, as it was meant.
"$wine_run" "$favo" show main 1 </dev/null | tr -d '\r' >entry.txt
grep -q '^  Name: *"Café Müller"$' entry.txt && grep -q '^  TAG: *"coffee"$' entry.txt ||
    { cat entry.txt; echo "FAILED: after the tour, entry 1 of list main is not Café Müller tagged coffee"; failures=1; }
[ $failures -eq 0 ] && echo "the README's tour ran: $(grep -c . tour.txt) favo lines"
exit $failures
