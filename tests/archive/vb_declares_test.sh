#!/bin/sh
# The archive's VB module, checked against the archive's DLL, .def and header; then a table
# of broken copies of the module, each of which the check must refuse.
# usage: vb_declares_test.sh UNPACKED_DIR WORK_DIR LLVM_READOBJ
set -u
sdk="$1" work="$2" readobj="$3"
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
"$readobj" --coff-exports "$sdk/bin/Quentil.dll" >"$work/exports.txt" || exit 1

check() {
    cmake -DBAS="$1" -DDEF="$sdk/lib/Quentil.def" -DHEADER="$sdk/include/Quentil.h" \
          -DEXPORTS="$work/exports.txt" -P "$here/check_vb_declares.cmake"
}

failures=0
check "$sdk/bindings/Quentil.bas" || { echo "FAILED: the archive's Quentil.bas does not match the DLL"; failures=1; }

# what the copy gets wrong | sed expression that makes the copy
while IFS='|' read -r what edit; do
    [ -n "$what" ] || continue
    sed -e "$edit" "$sdk/bindings/Quentil.bas" >"$work/broken.bas"
    if cmp -s "$work/broken.bas" "$sdk/bindings/Quentil.bas"; then
        echo "FAILED: the edit for '$what' changed nothing"; failures=1
    elif check "$work/broken.bas" >"$work/broken.log" 2>&1; then
        echo "FAILED: the check accepted a module with $what"; failures=1
    else
        echo "refused as it should, $what: $(grep -m1 '^vb-declares:' "$work/broken.log")"
    fi
done <<'TABLE'
a renamed function|s/Function GetFavoCount Lib/Function GetFavCount Lib/
an alias to a name the DLL lacks|s/Function LockFavoData Lib "Quentil.dll"/Function LockFavoData Lib "Quentil.dll" Alias "LockFavoData@0"/
another DLL|s/AddFavoData Lib "Quentil.dll"/AddFavoData Lib "Quentil32.dll"/
an argument too few|s/(ByVal ListType As Long, ByRef Rec As FavoRecord) As Long/(ByRef Rec As FavoRecord) As Long/
an argument too many|s/RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long)/RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByVal Number As Long)/
a list type passed by reference, VB's default|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ListType As Long)/
the record passed as a Long by reference|s/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord)/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As Long)/
the arguments swapped|s/GetFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord)/GetFavoData Lib "Quentil.dll" (ByRef Rec As FavoRecord, ByVal ListType As Long)/
a 16-bit list type|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Integer)/
the record by value|s/(ByVal ListType As Long, ByRef Rec As FavoRecord) As Long/(ByVal ListType As Long, ByVal Rec As FavoRecord) As Long/
an Integer result|s/UnLockFavoData Lib "Quentil.dll" () As Long/UnLockFavoData Lib "Quentil.dll" () As Integer/
a Sub for a function|s/Declare Function LockFavoData Lib "Quentil.dll" () As Long/Declare Sub LockFavoData Lib "Quentil.dll" ()/
a function declared twice|/Declare Function LockFavoData/p
a function left out|/Declare Function UnLockFavoData/d
a record slot left out|/^    CabiPath As Variant/d
record slots swapped|s/^    Path As Variant/    PathX As Variant/;s/^    URL As Variant/    Path As Variant/;s/^    PathX As Variant/    URL As Variant/
a slot that is not a Variant|s/^    Number As Variant/    Number As Long/
TABLE
exit $failures
