#!/bin/bash
# Runs a command with every file it writes limited to KB kibibytes, as a full disk would stop
# it: a write past the limit fails (EFBIG) instead of killing the writer (SIGXFSZ is ignored).
# usage: with_file_size_limit.sh KB COMMAND [ARGUMENTS...]
set -u
ulimit -f "$1" || exit 1
shift
trap '' XFSZ
exec "$@"
