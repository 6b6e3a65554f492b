#!/bin/sh
# Builds a Free Pascal cross compiler for i386-win32, and the RTL units a Delphi-mode program
# with variants needs, from Debian's fp-compiler, fp-units-rtl and fpc-source packages
# (Debian's own compiler targets only the host). Its internal linker writes the PE file, so
# no binutils are needed. Takes about ten seconds; the build tree keeps the result.
# usage: build-fpc-win32.sh OUT_DIR    gives OUT_DIR/ppc386 and the units in OUT_DIR/units
set -eu
out="$1"
src=/usr/share/fpcsrc/3.2.2
messages=/usr/lib/x86_64-linux-gnu/fpc/3.2.2/msg/errore.msg
for needed in "$src/compiler/pp.pas" "$messages"; do
    [ -f "$needed" ] || { echo "build-fpc-win32: $needed is missing: run scripts/bootstrap.sh" >&2; exit 1; }
done
# The host compiler of the same version as the sources.
ppcx64=/usr/lib/x86_64-linux-gnu/fpc/3.2.2/ppcx64
[ -x "$ppcx64" ] || ppcx64=$(command -v ppcx64) ||
    { echo "build-fpc-win32: ppcx64 is missing: run scripts/bootstrap.sh" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/msg" "$out/compiler-units" "$out/units"
log="$out/build.log"
run() { "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "build-fpc-win32: failed: $*" >&2; exit 1; }; }

# Debian's source lacks the compiler's generated message tables.
run "$ppcx64" -FU"$out/msg" -FE"$out/msg" "$src/compiler/utils/msg2inc.pp"
(cd "$out/msg" && run ./msg2inc "$messages" msg msg)

c="$src/compiler"
run "$ppcx64" -di386 -O2 -Xs -Fi"$out/msg" -Fu"$c" -Fu"$c/i386" -Fu"$c/x86" -Fu"$c/systems" \
    -Fi"$c" -Fi"$c/i386" -Fi"$c/x86" -FU"$out/compiler-units" -FE"$out" -o"$out/ppc386" "$c/pp.pas"

# The RTL, unit by unit (the generated Makefiles need rtl/i386/makefile.cpu, which Debian
# leaves out).
r="$src/rtl" o="$src/rtl/objpas" p="$src/packages/rtl-objpas/src"
ppc386() { run "$out/ppc386" -Twin32 -Pi386 -n -O2 -Xs -FU"$out/units" -Fu"$out/units" "$@"; }
ppc386 -Fi"$r/win32" -Fi"$r/win" -Fi"$r/inc" -Fi"$r/i386" -Us -Sg "$r/win32/system.pp"
ppc386 -Fi"$r/inc" -Fi"$r/i386" -Fi"$o" "$o/objpas.pp"
ppc386 -Fi"$r/win32" -Fu"$r/win32" -Fi"$r/inc" -Fu"$r/inc" -Fi"$r/i386" -Fu"$r/i386" -Fi"$r/win" \
       -Fu"$r/win" -Fi"$r/win/wininc" -Fu"$r/win/wininc" -Fi"$o" -Fu"$o" -Fi"$o/sysutils" \
       -Fi"$o/classes" "$r/win32/buildrtl.pp"
ppc386 -Fi"$p/inc" -Fi"$p/win" "$p/win/varutils.pp"
ppc386 -Fi"$p/inc" -Fi"$p/win" "$p/inc/variants.pp"
echo "build-fpc-win32: $out/ppc386 and its units are ready"
