#!/bin/sh
# The PE headers of one archive's DLL and favo.exe, read back: the archive's machine, ASLR
# (with the relocations it needs; high-entropy on x64) and DEP kept, the DLL in the GUI
# subsystem (favo in the console one) and marked NO_SEH on x86, where handlers are
# registered on the stack; on x64 it carries its unwind tables instead. No link time in the
# file header or the DLL's export table, and the DLL within 12 KiB on either. The
# FavoOrganizer.exe of each archive the same way, in the GUI subsystem; favo's sections aligned
# in the file as in memory, so that its pages map from the file. Both programs import
# only Windows' own DLLs (none of those they load on first use), and the organizer carries its manifest: Common Controls 6 and per-monitor DPI awareness.
# usage: pe_flags_test.sh x86|x64 UNPACKED_DIR LLVM_READOBJ
set -u
arch="$1" sdk="$2" readobj="$3"
case "$arch" in
x86) objdump=i686-w64-mingw32-objdump ;;
x64) objdump=x86_64-w64-mingw32-objdump ;;
esac
failures=0

# architecture (or both) | file | line that llvm-readobj must print (exact, leading blanks
# ignored) | or must not
while IFS='|' read -r for file want line; do
    [ -n "$file" ] || continue
    [ "$for" = both ] || [ "$for" = "$arch" ] || continue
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
x86|bin/Quentil.dll|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
x64|bin/Quentil.dll|has|Machine: IMAGE_FILE_MACHINE_AMD64 (0x8664)
both|bin/Quentil.dll|has|IMAGE_FILE_DLL (0x2000)
both|bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
x64|bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_HIGH_ENTROPY_VA (0x20)
both|bin/Quentil.dll|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
both|bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
x86|bin/Quentil.dll|has|IMAGE_DLL_CHARACTERISTICS_NO_SEH (0x400)
both|bin/Quentil.dll|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_GUI (0x2)
both|bin/Quentil.dll|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
x86|bin/Quentil.dll|has|ExceptionTableRVA: 0x0
x64|bin/Quentil.dll|lacks|ExceptionTableRVA: 0x0
x86|bin/favo.exe|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
x64|bin/favo.exe|has|Machine: IMAGE_FILE_MACHINE_AMD64 (0x8664)
both|bin/favo.exe|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
x64|bin/favo.exe|has|IMAGE_DLL_CHARACTERISTICS_HIGH_ENTROPY_VA (0x20)
both|bin/favo.exe|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
both|bin/favo.exe|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
both|bin/favo.exe|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_CUI (0x3)
both|bin/favo.exe|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
both|bin/favo.exe|lacks|IMAGE_FILE_DLL (0x2000)
both|bin/favo.exe|has|FileAlignment: 4096
x86|bin/FavoOrganizer.exe|has|Machine: IMAGE_FILE_MACHINE_I386 (0x14C)
x64|bin/FavoOrganizer.exe|has|Machine: IMAGE_FILE_MACHINE_AMD64 (0x8664)
both|bin/FavoOrganizer.exe|has|IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE (0x40)
x64|bin/FavoOrganizer.exe|has|IMAGE_DLL_CHARACTERISTICS_HIGH_ENTROPY_VA (0x20)
both|bin/FavoOrganizer.exe|lacks|IMAGE_FILE_RELOCS_STRIPPED (0x1)
both|bin/FavoOrganizer.exe|has|IMAGE_DLL_CHARACTERISTICS_NX_COMPAT (0x100)
both|bin/FavoOrganizer.exe|has|Subsystem: IMAGE_SUBSYSTEM_WINDOWS_GUI (0x2)
both|bin/FavoOrganizer.exe|has|TimeDateStamp: 1970-01-01 00:00:00 (0x0)
both|bin/FavoOrganizer.exe|lacks|IMAGE_FILE_DLL (0x2000)
TABLE

# Each program imports only these of Windows' DLLs: Quentil.dll (and the oleaut32 it brings),
# comdlg32, shell32 and version are loaded on their first use, not at each start, and favo
# reads the lists without any window DLL, and without ADVAPI32: its registry calls come from
# the system's core DLL (the API set of Windows 8 and later); ntdll is in every process already.
while read -r program expected; do
    imports=$("$objdump" -p "$sdk/$program" | sed -n 's/^[ \t]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
    if [ "$imports" = "$(echo "$expected" | tr ',' ' ') " ]; then
        echo "ok: $program imports $imports"
    else
        echo "FAILED: $program imports $imports"; failures=1
    fi
done <<'IMPORTS'
bin/FavoOrganizer.exe advapi32.dll,comctl32.dll,gdi32.dll,kernel32.dll,msvcrt.dll,ntdll.dll,user32.dll
bin/favo.exe api-ms-win-core-registry-l1-1-0.dll,kernel32.dll,msvcrt.dll,ntdll.dll
IMPORTS
organizer="$sdk/bin/FavoOrganizer.exe"
case "$arch" in x86) manifest_arch=x86 ;; x64) manifest_arch=amd64 ;; esac
for want in 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "processorArchitecture=\"$manifest_arch\" publicKeyToken" \
            "FavoOrganizer\" version=\"1.0.0.0\" processorArchitecture=\"$manifest_arch\"" '>PerMonitorV2, PerMonitor</dpiAwareness>' \
            '>true/pm</dpiAware>'; do
    if grep -qF "$want" "$organizer"; then echo "ok: bin/FavoOrganizer.exe manifest holds '$want'"
    else echo "FAILED: bin/FavoOrganizer.exe manifest lacks '$want'"; failures=1; fi
done

# The export directory's own time stamp, which llvm-readobj does not print.
stamp=$("$objdump" -p "$sdk/bin/Quentil.dll" | sed -n 's/^Time\/Date stamp[ \t]*//p')
if [ "$stamp" = 0 ]; then echo "ok: bin/Quentil.dll export table time stamp 0"
else echo "FAILED: bin/Quentil.dll export table time stamp '$stamp'"; failures=1; fi

size=$(wc -c <"$sdk/bin/Quentil.dll")
if [ "$size" -le 12288 ]; then echo "ok: bin/Quentil.dll is $size bytes, within 12 KiB"
else echo "FAILED: bin/Quentil.dll is $size bytes, more than 12 KiB"; failures=1; fi
exit $failures
