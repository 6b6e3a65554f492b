#!/bin/sh
# Builds a Free Pascal cross compiler for i386-win32 or x86_64-win64, and the RTL units a
# Delphi-mode program with variants needs, from Debian's fp-compiler, fp-units-rtl and
# fpc-source packages (Debian's own compiler targets only the host). Its internal linker
# writes the PE file, so no binutils are needed. Takes about ten seconds; the build tree
# keeps the result.
# usage: build-fpc-cross.sh win32|win64 OUT_DIR
#   gives OUT_DIR/ppc386 (win32) or OUT_DIR/ppcx64 (win64) and the units in OUT_DIR/units
set -eu
target="$1" out="$2"
case "$target" in
win32) cpu=i386 compiler=ppc386 ;;
win64) cpu=x86_64 compiler=ppcx64 ;;
*) echo "usage: $0 win32|win64 OUT_DIR" >&2; exit 2 ;;
esac
src=/usr/share/fpcsrc/3.2.2
messages=/usr/lib/x86_64-linux-gnu/fpc/3.2.2/msg/errore.msg
for needed in "$src/compiler/pp.pas" "$messages"; do
    [ -f "$needed" ] || { echo "build-fpc-cross: $needed is missing: run scripts/bootstrap.sh" >&2; exit 1; }
done
# The host compiler of the same version as the sources.
host=/usr/lib/x86_64-linux-gnu/fpc/3.2.2/ppcx64
[ -x "$host" ] || host=$(command -v ppcx64) ||
    { echo "build-fpc-cross: ppcx64 is missing: run scripts/bootstrap.sh" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/msg" "$out/compiler-units" "$out/units"
# Absolute, since the steps below run in folders of their own.
out=$(cd "$out" && pwd)
log="$out/build.log"
run() { "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "build-fpc-cross: failed: $*" >&2; exit 1; }; }

# Debian's source lacks the compiler's generated message tables.
run "$host" -FU"$out/msg" -FE"$out/msg" "$src/compiler/utils/msg2inc.pp"
(cd "$out/msg" && run ./msg2inc "$messages" msg msg)

# The compiler for the target's processor (its target system is chosen with -T).
c="$src/compiler"
run "$host" -d$cpu -O2 -Xs -Fi"$out/msg" -Fu"$c" -Fu"$c/$cpu" -Fu"$c/x86" -Fu"$c/systems" \
    -Fi"$c" -Fi"$c/$cpu" -Fi"$c/x86" -FU"$out/compiler-units" -FE"$out" -o"$out/$compiler" "$c/pp.pas"

# The RTL, unit by unit (the generated Makefiles need rtl/<cpu>/makefile.cpu, which Debian
# leaves out).
r="$src/rtl" o="$src/rtl/objpas" p="$src/packages/rtl-objpas/src" w="$src/rtl/$target"
cross() { run "$out/$compiler" -T$target -P$cpu -n -O2 -Xs -FU"$out/units" -Fu"$out/units" "$@"; }
cross -Fi"$w" -Fi"$r/win" -Fi"$r/inc" -Fi"$r/$cpu" -Us -Sg "$w/system.pp"
cross -Fi"$r/inc" -Fi"$r/$cpu" -Fi"$o" "$o/objpas.pp"
cross -Fi"$w" -Fu"$w" -Fi"$r/inc" -Fu"$r/inc" -Fi"$r/$cpu" -Fu"$r/$cpu" -Fi"$r/win" \
      -Fu"$r/win" -Fi"$r/win/wininc" -Fu"$r/win/wininc" -Fi"$o" -Fu"$o" -Fi"$o/sysutils" \
      -Fi"$o/classes" "$w/buildrtl.pp"
cross -Fi"$p/inc" -Fi"$p/win" "$p/win/varutils.pp"
cross -Fi"$p/inc" -Fi"$p/win" "$p/inc/variants.pp"
echo "build-fpc-cross: $out/$compiler and its $target units are ready"
