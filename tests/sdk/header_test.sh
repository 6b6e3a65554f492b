#!/bin/sh
# The archive's Quentil.h in every language version a caller may compile it with: C89, C99,
# C++98, C++03, C++11 and C++20, each with -Wall -Wextra -pedantic -Werror, for one
# architecture. The translation unit includes it twice, tests the version macros in #if, and
# assigns each function to its pointer type and calls through it, so that a typedef that
# differs from its prototype is an error. Then a copy of the header that expects another
# record size must fail to compile in every one of these versions, naming the record: the
# layout check works in each, not only where static_assert exists.
# usage: header_test.sh x86|x64 UNPACKED_DIR WORK_DIR
set -u
arch="$1" sdk="$2" work="$3"
case "$arch" in
x86) prefix=i686-w64-mingw32 ;;
x64) prefix=x86_64-w64-mingw32 ;;
esac
rm -rf "$work" && mkdir -p "$work/off-layout"
cat >"$work/caller.c" <<'CALLER'
#include <Quentil.h>
#include <Quentil.h>
#if !defined(QUENTIL_VERSION) || QUENTIL_VERSION < QUENTIL_MAKE_VERSION(1, 0, 0)
#error "QUENTIL_VERSION is missing or below 1.0.0"
#endif
const char *header_version(void)
{
    return QUENTIL_VERSION_STRING;
}
LONG header_calls(FavoRecord *record)
{
    PFN_GetFavoCount get_count = GetFavoCount;
    PFN_GetFavoData get_data = GetFavoData;
    PFN_AddFavoData add = AddFavoData;
    PFN_RemoveAllFavoData remove_all = RemoveAllFavoData;
    PFN_LockFavoData lock = LockFavoData;
    PFN_UnLockFavoData unlock = UnLockFavoData;
    return get_count(FAVO_LIST_MAIN) + get_data(FAVO_LIST_MAIN, record) + add(FAVO_LIST_OTHER, record) +
           remove_all(FAVO_LIST_OTHER) + lock() + unlock();
}
PFN_GetFavoCount header_loaded_count(HMODULE dll)
{
    return QUENTIL_PROC(dll, GetFavoCount);
}
CALLER
# A record size that no architecture has.
sed -e 's/^#define QUENTIL_RECORD_SIZE 96$/#define QUENTIL_RECORD_SIZE 112/' \
    -e 's/^#define QUENTIL_RECORD_SIZE 144$/#define QUENTIL_RECORD_SIZE 168/' \
    "$sdk/include/Quentil.h" >"$work/off-layout/Quentil.h"
[ "$(grep -c '^#define QUENTIL_RECORD_SIZE \(112\|168\)$' "$work/off-layout/Quentil.h")" -eq 2 ] ||
    { echo "FAILED: the header has no QUENTIL_RECORD_SIZE of 96 and of 144 to change"; exit 1; }

# What the layout check says: static_assert's message, or the array that turned negative.
layout_error='static assertion failed: FavoRecord is six VARIANTs\|array .FavoRecord_layout_is_six_variants. is negative'
failures=0
for std in c89 c99 c++98 c++03 c++11 c++20; do
    case "$std" in
    c++*) compiler=$prefix-g++-posix language=c++ ;;
    *) compiler=$prefix-gcc-posix language=c ;;
    esac
    compile() {
        $compiler -x $language -std=$std -Wall -Wextra -pedantic -Werror -I"$1" -c "$work/caller.c" -o "$work/caller.o"
    }
    if compile "$sdk/include" >"$work/$std.log" 2>&1; then
        echo "$std ($compiler): the header compiles without a warning"
    else
        cat "$work/$std.log"; echo "FAILED: the header does not compile cleanly as $std ($compiler)"; failures=1
    fi
    if compile "$work/off-layout" >"$work/$std-off-layout.log" 2>&1; then
        echo "FAILED: as $std, a header that expects another record size compiled"; failures=1
    elif grep -q "$layout_error" "$work/$std-off-layout.log"; then
        echo "$std: a header that expects another record size is refused: $(grep -m1 "$layout_error" "$work/$std-off-layout.log")"
    else
        cat "$work/$std-off-layout.log"; echo "FAILED: as $std, the other record size failed, but not by the layout check"; failures=1
    fi
done
exit $failures
