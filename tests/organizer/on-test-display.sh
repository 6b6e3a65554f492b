#!/bin/sh
# Runs a test program under Wine on the X display that gui-fixture.sh started. DISPLAY must be
# in the environment Wine starts with: one set later from inside a Windows process reaches
# Linux programs, but not the desktop process that shows the windows.
# usage: on-test-display.sh DISPLAY_FILE WINE_RUN PROGRAM [ARGS...]
display=$(cat "$1" 2>/dev/null)
if [ -z "$display" ]; then
    echo "on-test-display: no display in $1: organizer_gui_start did not run or failed" >&2
    exit 1
fi
shift
DISPLAY="$display" exec "$@"
