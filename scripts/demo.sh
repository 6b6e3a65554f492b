#!/usr/bin/env bash
# Plays what Quentil.dll does, with separate favo.exe processes in the build's own Wine
# prefix: a writer holds the lock while it adds three favorites, a second program is
# refused meanwhile, a reader lists them, the list is exported to JSON and cleared.
# usage: scripts/demo.sh [BUILD_DIR]   (make demo builds first, then runs this)
set -euo pipefail
cd "$(dirname "$0")/.."
source="$PWD"
build="$(cd "${1:-build}" && pwd)"
fixture="$PWD/tests/wine-fixture.sh"
prefix="$build/wineprefix"
work="$build/demo"

# favo's messages go to its standard error: merged here so that they show in order.
favo() { "$build/wine-run" "$build/bin/favo.exe" "$@" 2>&1; }
if [ -t 1 ]; then bold=$'\033[1m' plain=$'\033[0m'; else bold="" plain=""; fi
say() { printf '\n%s%s%s\n' "$bold" "$1" "$plain"; shift; for line; do printf '%s%s%s\n' "$bold" "$line" "$plain"; done; }
show() { printf '$ favo %s\n' "$*"; }

"$fixture" start "$prefix" </dev/null >/dev/null 2>&1
holder=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$holder" ] && wait "$holder" 2>/dev/null || true
    "$fixture" stop "$prefix" </dev/null >/dev/null 2>&1
}
trap cleanup EXIT

rm -rf "$work" && mkdir -p "$work" && cd "$work"
# The texts travel in a UTF-8 JSON file, so the demo does not depend on the shell's locale.
cat > favorites.json <<'JSON'
[
  {"name": "Café Müller", "url": "https://cafe-mueller.example/", "tag": "coffee"},
  {"name": "Zürich Hauptbahnhof", "path": "C:\\Maps\\Zürich.map", "tag": "travel"},
  {"name": "Αθήνα", "cabiPath": "C:\\Travel", "url": "https://athens.example/", "tag": "Greek"}
]
JSON

say "Quentil.dll keeps two numbered lists of favorites (main and other) for each Windows user," \
    "in the registry below HKEY_CURRENT_USER\\Software\\Halvoreth\\FavoritesData. favo.exe is a" \
    "program like any other that loads the DLL; every step below is a separate favo process."
# Entries left in main from running favo by hand are cleared first, and favo says where it kept them.
if [ "$(favo count main)" != 0 ]; then
    say "The list main of this Wine prefix holds entries from before: they are cleared first."
    favo clear main
fi

say "1. A writer takes the machine-wide write lock and adds three favorites from favorites.json." \
    "   The library stores texts in the 8-bit ANSI code page (1252 here): favo warns which" \
    "   characters of the Greek name that code page cannot hold. --hold keeps the lock afterwards."
show "import main favorites.json --hold"
mkfifo hold.fifo
favo import main favorites.json --hold <hold.fifo >writer.log &
holder=$!
exec 3>hold.fifo
for _ in $(seq 600); do
    grep -q "holding the write lock" writer.log 2>/dev/null && break
    kill -0 "$holder" 2>/dev/null || break
    sleep 0.1
done
cat writer.log

say "2. Meanwhile a second program wants to write. The lock never waits: it is refused at once," \
    "   and favo exits with its own code, 3, for \"held by another program\"."
show "add main --name \"Late comer\""
set +e
favo add main --name "Late comer"
echo "(exit code $?)"
show "lock"
favo lock
echo "(exit code $?)"
set -e

say "3. Readers never need the lock: a reader lists the entries while the writer still holds it." \
    "   Entries are numbered 1..n; the Greek letters read back as the code page kept them."
show "list main"
favo list main

say "4. The writer ends: it gives the lock back, and the lock is free again."
exec 3>&-
wait "$holder"
holder=""
tail -n 1 writer.log
show "lock"
favo lock

say "5. The list is exported to a JSON file (UTF-8; null where an entry has no text) and shown."
show "export main favorites-export.json"
favo export main favorites-export.json
cat favorites-export.json

say "6. Finally the list is cleared (this takes and gives back the lock, too)."
show "clear main"
favo clear main
show "count main"
favo count main

# The hint names paths as typed from the source tree when the build lies inside it.
here="${build#"$source/"}"
[ "$here" != "$build" ] || here="$build"
say "Run favo yourself: start the Wine environment, run favo, stop it again:" \
    "  tests/wine-fixture.sh start $here/wineprefix" \
    "  $here/wine-run $here/bin/favo.exe help" \
    "  tests/wine-fixture.sh stop $here/wineprefix"
