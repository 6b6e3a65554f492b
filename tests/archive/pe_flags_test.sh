#!/bin/sh
# The PE headers of the archive's DLL, favo.exe and FavoOrganizer.exe, read back: i386, ASLR
# (with the relocations it needs) and DEP kept, the DLL marked NO_SEH and in the GUI subsystem
# (favo in the console one, the organizer in the GUI one), and no link time in the file header
# or the DLL's export table. The organizer imports only Windows' own DLLs and the library, and
# carries its manifest: Common Controls 6 and per-monitor DPI awareness.
# usage: pe_flags_test.sh UNPACKED_DIR LLVM_READOBJ
set -u
sdk="$1" readobj="$2"
failures=0

# file | line that llvm-readobj must print (exact, leading blanks ignored) | or must not
while IFS='|' read -r file want line; do
    [ -n "$file" ] || continue
    if ! headers=$("$readobj" --file-headers "$sdk/$file"); then
        echo "FAILED: cannot read the headers of $file"; failures=1; continue
    fi
    headers=$(printf '%s\n' "$headers" | sed 's/^ *//')
    if printf '%s\n' "$headers" | grep -qxF "$line"; then found=has; else found=lacks; fi
    if [ "$found" != "$want" ]; then
        echo "FAILED: $file $found '$line'"; failures=1
    else
        echo "ok: $file $want '$line'"
    fi
done <<'TABLE'
bin/Quentil.dll|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
bin/Quentil.dll|has|IMAGE_FILE_DLL (0x2000)
bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
bin/Quentil.dll|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_NO_SEH (0x400)
bin/Quentil.dll|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_GUI (0x2)
bin/Quentil.dll|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
bin/Quentil.dll|has|ExceptionTableRVA: 0x0
bin/favo.exe|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
bin/favo.exe|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
bin/favo.exe|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
bin/favo.exe|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
bin/favo.exe|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_CUI (0x3)
bin/favo.exe|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
bin/favo.exe|lacks|IMAGE_FILE_DLL (0x2000)
bin/FavoOrganizer.exe|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
bin/FavoOrganizer.exe|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
bin/FavoOrganizer.exe|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
bin/FavoOrganizer.exe|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
bin/FavoOrganizer.exe|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_GUI (0x2)
bin/FavoOrganizer.exe|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
bin/FavoOrganizer.exe|lacks|IMAGE_FILE_DLL (0x2000)
TABLE

organizer="$sdk/bin/FavoOrganizer.exe"
imports=$(i686-w64-mingw32-objdump -p "$organizer" | sed -n 's/^[ \t]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
if [ "$imports" = "advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll oleaut32.dll quentil.dll user32.dll " ]; then
    echo "ok: bin/FavoOrganizer.exe imports $imports"
else
    echo "FAILED: bin/FavoOrganizer.exe imports $imports"; failures=1
fi
for want in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' '>PerMonitorV2, PerMonitor</dpiAwareness>' '>true/pm</dpiAware>'; do
    if grep -qF "$want" "$organizer"; then echo "ok: bin/FavoOrganizer.exe manifest holds '$want'"
    else echo "FAILED: bin/FavoOrganizer.exe manifest lacks '$want'"; failures=1; fi
done

# The export directory's own time stamp, which llvm-readobj does not print.
stamp=$(i686-w64-mingw32-objdump -p "$sdk/bin/Quentil.dll" | sed -n 's/^Time\/Date stamp[ \t]*//p')
if [ "$stamp" = 0 ]; then echo "ok: bin/Quentil.dll export table time stamp 0"
else echo "FAILED: bin/Quentil.dll export table time stamp '$stamp'"; failures=1; fi
exit $failures
