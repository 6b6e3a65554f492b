#!/bin/sh
# The archives' VB module (one file, the same in both), checked against both archives' DLLs,
# the x86 .def and the header, in each of its two branches (PtrSafe for VBA 7, classic for
# VB6 and VBA 6); then a table of broken copies of the module, each of which the check must
# refuse, with faults in one branch or the other.
# usage: vb_declares_test.sh UNPACKED_X86_DIR UNPACKED_X64_DIR WORK_DIR LLVM_READOBJ
set -u
sdk="$1" sdk64="$2" work="$3" readobj="$4"
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
"$readobj" --coff-exports "$sdk/bin/Quentil.dll" >"$work/exports-x86.txt" || exit 1
"$readobj" --coff-exports "$sdk64/bin/Quentil.dll" >"$work/exports-x64.txt" || exit 1

check() {
    cmake -DBAS="$1" -DDEF="$sdk/lib/Quentil.def" -DHEADER="$sdk/include/Quentil.h" \
          "-DEXPORTS=$work/exports-x86.txt;$work/exports-x64.txt" -P "$here/check_vb_declares.cmake"
}

failures=0
cmp -s "$sdk/bindings/Quentil.bas" "$sdk64/bindings/Quentil.bas" ||
    { echo "FAILED: the two archives hold different Quentil.bas"; failures=1; }
check "$sdk/bindings/Quentil.bas" || { echo "FAILED: the archive's Quentil.bas does not match the DLLs"; failures=1; }
# The VBA editor reads a module's lines by CR LF.
awk '!/\r$/ && !bare { print FILENAME ":" NR ": the first line without CR LF"; bare = 1 } END { exit bare }' "$sdk/bindings/Quentil.bas" ||
    { echo "FAILED: the archive's Quentil.bas has lines without CR LF"; failures=1; }
# The broken copies below are made from its lines without the CRs.
tr -d '\r' <"$sdk/bindings/Quentil.bas" >"$work/module.bas"

# The README's VB sample checks the record's size with LenB before its first call.
awk '/^```vb$/ { code = 1; next } code && /^```$/ { exit } code { print }' "$sdk/README.md" >"$work/readme_sample.bas"
size_check=$(grep -n 'If LenB(Rec) <> FAVO_RECORD_SIZE Then' "$work/readme_sample.bas" | head -n 1 | cut -d: -f1)
first_call=$(grep -n 'GetFavoCount\|GetFavoData\|AddFavoData' "$work/readme_sample.bas" | head -n 1 | cut -d: -f1)
if [ -z "$size_check" ] || [ -z "$first_call" ] || [ "$size_check" -gt "$first_call" ]; then
    cat "$work/readme_sample.bas"; echo "FAILED: the README's VB sample does not compare LenB(Rec) with FAVO_RECORD_SIZE before its first call"
    failures=1
fi

# what the copy gets wrong | where: vba7 (the #If VBA7 branch), classic (its #Else branch),
# win64 or win32 (the branches of #If Win64), or all | sed expression that makes the copy
while IFS='|' read -r what where edit; do
    [ -n "$what" ] || continue
    case "$where" in
    vba7) edit="/^#If VBA7 Then/,/^#Else/{$edit}" ;;
    classic) edit="/^#If VBA7 Then/,/^#End If/{/^#Else/,/^#End If/{$edit}}" ;;
    win64) edit="/^#If Win64 Then/,/^#Else/{$edit}" ;;
    win32) edit="/^#If Win64 Then/,/^#End If/{/^#Else/,/^#End If/{$edit}}" ;;
    esac
    sed -e "$edit" "$work/module.bas" >"$work/broken.bas"
    if cmp -s "$work/broken.bas" "$work/module.bas"; then
        echo "FAILED: the edit for '$what' changed nothing"; failures=1
    elif check "$work/broken.bas" >"$work/broken.log" 2>&1; then
        echo "FAILED: the check accepted a module with $what"; failures=1
    else
        echo "refused as it should, $what ($where): $(grep -m1 '^vb-declares:' "$work/broken.log")"
    fi
done <<'TABLE'
a renamed function|vba7|s/Function GetFavoCount Lib/Function GetFavCount Lib/
a renamed function|classic|s/Function GetFavoCount Lib/Function GetFavCount Lib/
an alias to a name the DLL lacks|classic|s/Function LockFavoData Lib "Quentil.dll"/Function LockFavoData Lib "Quentil.dll" Alias "LockFavoData@0"/
another DLL|vba7|s/AddFavoData Lib "Quentil.dll"/AddFavoData Lib "Quentil32.dll"/
an argument too few|classic|s/(ByVal ListType As Long, ByRef Rec As FavoRecord) As Long/(ByRef Rec As FavoRecord) As Long/
an argument too many|vba7|s/RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long)/RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByVal Number As Long)/
a list type passed by reference, VB's default|vba7|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ListType As Long)/
a list type passed by reference, VB's default|classic|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ListType As Long)/
the record passed as a Long by reference|classic|s/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord)/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As Long)/
the record passed as a LongPtr by value|vba7|s/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord)/AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByVal Rec As LongPtr)/
the arguments swapped|vba7|s/GetFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord)/GetFavoData Lib "Quentil.dll" (ByRef Rec As FavoRecord, ByVal ListType As Long)/
a 16-bit list type|classic|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Integer)/
a pointer-sized list type|vba7|s/GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long)/GetFavoCount Lib "Quentil.dll" (ByVal ListType As LongPtr)/
the record by value|classic|s/(ByVal ListType As Long, ByRef Rec As FavoRecord) As Long/(ByVal ListType As Long, ByVal Rec As FavoRecord) As Long/
an Integer result|vba7|s/UnLockFavoData Lib "Quentil.dll" () As Long/UnLockFavoData Lib "Quentil.dll" () As Integer/
a pointer-sized result|vba7|s/UnLockFavoData Lib "Quentil.dll" () As Long/UnLockFavoData Lib "Quentil.dll" () As LongPtr/
a Sub for a function|classic|s/Declare Function LockFavoData Lib "Quentil.dll" () As Long/Declare Sub LockFavoData Lib "Quentil.dll" ()/
a function declared twice|vba7|/Declare PtrSafe Function LockFavoData/p
a function left out|classic|/Declare Function UnLockFavoData/d
a function left out|vba7|/Declare PtrSafe Function UnLockFavoData/d
PtrSafe left out for VBA 7|vba7|s/Declare PtrSafe Function LockFavoData/Declare Function LockFavoData/
PtrSafe where VB6 cannot read it|classic|s/Declare Function GetFavoCount/Declare PtrSafe Function GetFavoCount/
no #Else branch|all|/^#If VBA7 Then/,/^#End If/{/^#Else/,/^#End If/{/^#End If/!d}}
a Declare outside the branches|all|s/^#End If$/#End If\nPublic Declare Function GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long) As Long/
a record slot left out|all|/^    CabiPath As Variant/d
record slots swapped|all|s/^    Path As Variant/    PathX As Variant/;s/^    URL As Variant/    Path As Variant/;s/^    PathX As Variant/    URL As Variant/
a slot that is not a Variant|all|s/^    Number As Variant/    Number As Long/
the 32-bit record size for LenB|win32|s/FAVO_RECORD_SIZE As Long = 96/FAVO_RECORD_SIZE As Long = 144/
the 64-bit record size for LenB|win64|s/FAVO_RECORD_SIZE As Long = 144/FAVO_RECORD_SIZE As Long = 96/
no record size for 64-bit Office|win64|/FAVO_RECORD_SIZE/d
no record size for 32-bit programs|win32|/FAVO_RECORD_SIZE/d
the record size outside #If Win64|all|/^#If Win64 Then/,/^#End If/d;s/^Option Explicit$/&\nPublic Const FAVO_RECORD_SIZE As Long = 96/
TABLE
exit $failures
