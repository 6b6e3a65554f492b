#!/bin/sh
# What a killed test leaves behind, its wineserver and its X server, is ended by the next
# run through the test's record alone; a record whose process id now belongs to another
# program leaves that program alone.
# usage: leftovers_test.sh RUN   (the run folder, whose templates test_prefixes_prepare booted;
# QUENTIL_TEST_RUN_DIR in the environment takes its place, as in test-prefixes.sh)
set -u
here=$(cd "$(dirname "$0")" && pwd)
real_run="${QUENTIL_TEST_RUN_DIR:-$1}"
scratch="$real_run/leftovers-test"
rm -rf "$scratch" && mkdir -p "$scratch/records"
ln -s "$real_run/templates" "$scratch/templates"
export QUENTIL_TEST_RUN_DIR="$scratch"
failures=0
fail() { echo "FAILED: $*"; failures=1; }

# The process ids of the wineservers whose prefix is PREFIX (looked up only to check).
servers_of() {
    for dir in /proc/[0-9]*; do
        case "$(readlink "$dir/exe" 2>/dev/null)" in *wineserver*) ;; *) continue ;; esac
        tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qx "WINEPREFIX=$1" && echo "${dir#/proc/}"
    done
}
alive() { kill -0 "$1" 2>/dev/null; }

# A windowed test that is killed while it runs, wrapper and all, as a CTest timeout does.
"$here/in-own-prefix.sh" "$scratch" gui-96 victim sh -c 'echo $$ >"$0"; exec sleep 600' "$scratch/victim.pid" &
wrapper=$!
waited=0
until [ -s "$scratch/victim.pid" ] || ! alive "$wrapper" || [ $waited -ge 1200 ]; do
    sleep 0.1; waited=$((waited + 1))
done
[ -s "$scratch/victim.pid" ] || { echo "FAILED: the victim test did not start within 120 s, or its wrapper ended"; exit 1; }
prefix="$scratch/tests/victim/prefix"
xvfb=$(sed -n 's/^rec_xvfb=//p' "$scratch/records/victim")
server=$(servers_of "$prefix")
kill -9 "$wrapper" "$(cat "$scratch/victim.pid")"
wait "$wrapper" 2>/dev/null
[ -n "$server" ] && alive "$server" || fail "the victim's wineserver was not running before the clean-up"
[ -n "$xvfb" ] && alive "$xvfb" || fail "the victim's X server was not running before the clean-up"

# A record whose X server id is now another program's.
sleep 600 &
bystander=$!
printf "rec_prefix='%s'\nrec_xvfb=%s\n" "$scratch/tests/gone/prefix" "$bystander" >"$scratch/records/gone"

"$here/test-prefixes.sh" cleanup "$scratch"

waited=0
while { alive "$server" || alive "$xvfb"; } && [ $waited -lt 600 ]; do sleep 0.1; waited=$((waited + 1)); done
alive "$server" && fail "the killed test's wineserver ($server) still runs"
alive "$xvfb" && fail "the killed test's X server ($xvfb) still runs"
alive "$bystander" || fail "a process that only took an old record's id was ended"
kill "$bystander" 2>/dev/null
ls "$scratch/records" | grep . && fail "records are left after the clean-up"
[ -d "$real_run/templates/base" ] || fail "the clean-up of one run folder removed the templates it links to"

rm -rf "$scratch"
[ $failures -eq 0 ] && echo "a killed test's wineserver and X server were ended through its record alone; another program with an old record's id was not"
exit $failures
