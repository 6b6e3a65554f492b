# Shell functions for the tests' Wine prefixes (sourced by test-prefixes.sh and
# in-own-prefix.sh). Every test runs in a prefix of its own, cloned from a template booted
# once per run: its own registry, so its own lists, and its own wineserver, so its own named
# objects and its own lock.
#
# A run directory RUN holds:
#   RUN/templates/NAME   the booted templates (base, gui-96, gui-144)
#   RUN/tests/TEST/      a test's prefix and working folder, while it runs
#   RUN/records/TEST     what a test started: its prefix and its X server's process id, so
#                        that whatever an interrupted run left can be ended by those alone
here_lib=$(cd "$(dirname "$0")" && pwd)
wine_fixture="$here_lib/../wine-fixture.sh"
# Quiet, but for the line Wine says when it lets a start die before the program runs.
export WINEARCH=win64 WINEDEBUG=-all,err+virtual WINEDLLOVERRIDES="mscoree,mshtml="
. "$here_lib/wine-start.sh"

# clone_prefix FROM TO: a copy of a stopped prefix in a tenth of a second. The system's
# files are hard links (Wine never writes them in place once the prefix is booted); what
# Wine rewrites, the registry files and the user's folders, is copied.
clone_prefix() {
    rm -rf "$2"
    mkdir -p "$(dirname "$2")"
    cp -al "$1" "$2"
    for hive in "$1"/*.reg; do
        cp --remove-destination "$hive" "$2/"
    done
    rm -rf "$2/drive_c/users"
    cp -a "$1/drive_c/users" "$2/drive_c/users"
}

# end_record FILE: ends what the record names, a prefix's wineserver (and with it every
# process of that prefix) and an X server, and removes the record.
end_record() {
    rec_prefix="" rec_xvfb=""
    . "$1"
    if [ -n "$rec_prefix" ] && [ -d "$rec_prefix" ]; then
        "$wine_fixture" stop "$rec_prefix" </dev/null >/dev/null 2>&1 || true
    fi
    # The process id only if it is still the X server started then, not a later process.
    if [ -n "$rec_xvfb" ] && tr '\0' '\n' <"/proc/$rec_xvfb/cmdline" 2>/dev/null | head -n 1 | grep -q 'Xvfb$'; then
        kill "$rec_xvfb" 2>/dev/null || true
    fi
    rm -f "$1"
}

# end_all_records RUN: what an earlier run, or this one, left behind.
end_all_records() {
    for record in "$1"/records/*; do
        [ -f "$record" ] && end_record "$record"
    done
    return 0
}
