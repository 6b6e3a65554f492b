#!/bin/sh
# What Windows reads from the two packages before it installs anything, which Wine's msiexec
# does not hold them to: that they install for the user alone without asking for elevation
# (the summary's word count, no ALLUSERS), for which processor (the summary's template, and
# 64-bit components in the x64 package only), under which publisher (the version resources'
# CompanyName), version and upgrade code (one for both), and into which folder.
# usage: package_tables_test.sh X86.msi X64.msi SOURCE_DIR VERSION
set -u
x86="$1" x64="$2" source="$3" version="$4"
failures=0
say() { printf '%s\n' "$*"; }
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }
property() { table "$1" Property | sed -n "s/^$2\t//p"; }
summary() { msiinfo suminfo "$1" | sed -n "s/^$2: //p"; }
publisher=$(sed -n 's/.*VALUE "CompanyName", "\(.*\)".*/\1/p' "$source/interface/Quentil.rc")
[ -n "$publisher" ] || fail "no CompanyName in interface/Quentil.rc"

for arch in x86 x64; do
    eval msi=\$$arch
    case "$arch" in x86) template="Intel;1033" ;; x64) template="x64;1033" ;; esac
    words=$(summary "$msi" Source | cut -d' ' -f1)
    # what | found | expected
    while IFS='|' read -r what found expected; do
        [ "$found" = "$expected" ] || fail "$arch: $what is '$found', not '$expected'"
    done <<ROWS
the template (processor;language)|$(summary "$msi" Template)|$template
no elevation asked for (word count bit 8)|$(( ${words:-0} & 8 ))|8
compressed files (word count bit 2)|$(( ${words:-0} & 2 ))|2
ALLUSERS (per user when unset)|$(property "$msi" ALLUSERS)|
MSIINSTALLPERUSER|$(property "$msi" MSIINSTALLPERUSER)|
the publisher|$(property "$msi" Manufacturer)|$publisher
the summary's author|$(summary "$msi" Author)|$publisher
the version|$(property "$msi" ProductVersion)|$version
the upgrade code|$(property "$msi" UpgradeCode)|$(property "$x86" UpgradeCode)
the install folder|$(table "$msi" Directory | awk -F'\t' '$1 == "INSTALLDIR" || $1 == "UserProgramsFolder" { print $1 "<" $2 "/" $3 }' | sort | tr '\n' ' ')|INSTALLDIR<UserProgramsFolder/Quentil UserProgramsFolder<LocalAppDataFolder/Programs 
ROWS
    # 256: a 64-bit component, whose registry values go to the 64-bit view
    bits=$(table "$msi" Component | awk -F'\t' '{ print (int($4 / 256) % 2) }' | sort -u | tr '\n' ' ')
    expected_bits="0 "; [ "$arch" = x64 ] && expected_bits="1 "
    [ "$bits" = "$expected_bits" ] || fail "$arch: the components' 64-bit flags are '$bits', not '$expected_bits'"
done
[ "$(property "$x86" ProductCode)" != "$(property "$x64" ProductCode)" ] || fail "both packages have the same product code"
[ $failures -eq 0 ] && say "both packages install per user, unelevated, for their processor, as $publisher $version"
exit $failures
