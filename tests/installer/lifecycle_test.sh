#!/bin/sh
# The per-user package of one architecture under Wine's msiexec, in the test's own prefix, as
# a user and an administrator's script use it (/qn, with a log): an older version built from
# the same .wxs is installed and upgraded in place; favo runs by name from a new console
# through the user's PATH; the Start-menu shortcut opens the window, which is closed again;
# the same version installed again repairs missing files; an older one is refused; removal
# takes away the program, its shortcut, its PATH entry and its entry in the installed apps,
# and leaves the user's lists, backups, window placement and PATH as they were. With a second
# package (of the other architecture, the same version) it is installed over the first, which
# it must replace.
# usage: lifecycle_test.sh x86|x64 PACKAGE.msi SDK_DIR SOURCE_DIR OPEN_SHORTCUT.exe WORK_DIR
#                          [OTHER_PACKAGE.msi OTHER_SDK_DIR]
set -u
arch="$1" msi="$2" sdk="$3" source="$4" open_shortcut="$5" work="$6" other_msi="${7:-}" other_sdk="${8:-}"
rm -rf "$work" && mkdir -p "$work"
# The prefix of the test (tests/isolation/in-own-prefix.sh). Wine makes no Linux menu entries
# for the shortcuts it installs (winemenubuilder), which would go into the real home folder.
# Quiet, but for the line Wine says when it lets a start die: that start is made again.
export WINEPREFIX="$QUENTIL_TEST_WINEPREFIX" WINEARCH=win64 WINEDEBUG=-all,err+virtual \
       WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
. "$source/tests/isolation/wine-start.sh"
failures=0
# (printf, not echo: the texts hold Windows paths, whose backslashes dash's echo would read)
say() { printf '%s\n' "$*"; }
fail() { say "FAILED: $*"; failures=$((failures + 1)); }
# win PROGRAM ARGS...: its output without CRs, and its exit code
win() {
    wine_start wine "$@" </dev/null >"$work/win.out" 2>>"$work/wine-errors.txt"
    set -- $?
    tr -d '\r' <"$work/win.out"
    return "$1"
}
winpath() { say "Z:$1" | tr / '\\'; }
# reg_value KEY NAME [/reg:32|/reg:64]: the value's data, empty when it or the key is missing
reg_value() { win reg query "$1" /v "$2" ${3:-} 2>/dev/null | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
favo() { win "$sdk/bin/favo.exe" "$@"; }
msiexec() { # msiexec NAME ARGS...: runs it silently with a verbose log, prints its exit code
    log="$work/$1.log"; shift
    wine_start wine msiexec "$@" /qn /l*v "$(winpath "$log")" </dev/null >>"$work/wine-errors.txt" 2>&1
    echo $?
}
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r'; }
# The product's entry in the installed apps, where Wine's msiexec writes it: in the registry
# view of the package's architecture (for x86, below Wow6432Node).
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
view() { case "$1" in x64) say /reg:64 ;; *) say /reg:32 ;; esac; }
# installed PRODUCT_CODE ARCH: whether the entry is there
installed() { win reg query "$uninstall_key\\$1" $(view "$2") >/dev/null 2>&1; }

local_app_data=$(win cmd /c 'echo %LOCALAPPDATA%')
programs_win="$local_app_data\\Programs\\Quentil"
programs=$(win winepath -u "$programs_win")
user_programs=$(dirname "$programs")
user_programs_existed=no
[ -d "$user_programs" ] && user_programs_existed=yes
start_menu=$(win winepath -u "$(win cmd /c 'echo %APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
shortcut="$start_menu/Favorites Organizer.lnk"
version=$(msiinfo export "$msi" Property | sed -n 's/^ProductVersion\t//p' | tr -d '\r')
say "package $msi: Quentil $version for $arch, installing into $programs_win"

# The user's own data before anything is installed: two lists, a backup, a PATH of their own.
favo clear main >/dev/null 2>&1; favo clear other >/dev/null 2>&1
favo add main --name "Café Müller" --url https://cafe-mueller.example/ >/dev/null &&
favo add main --name "Zürich" --path 'C:\Maps\Zürich.map' >/dev/null &&
favo add other --name "Athens" --tag travel >/dev/null &&
favo set main 2 --tag maps >/dev/null || fail "favo could not set up the user's lists"
favo list main --json >"$work/main-before.json"; favo list other --json >"$work/other-before.json"
backups=$(win winepath -u "$local_app_data\\Quentil\\Backups")
ls "$backups" >"$work/backups-before.txt" 2>/dev/null
[ -s "$work/backups-before.txt" ] || fail "favo set saved no backup in $backups"
win reg add 'HKCU\Environment' /v PATH /t REG_SZ /d 'C:\Tools' /f >/dev/null

# installed_as VERSION: the program is installed from the package of VERSION, whole
installed_as() {
    for file in bin/Quentil.dll bin/favo.exe bin/FavoOrganizer.exe; do
        cmp -s "$current_sdk/$file" "$programs/$(basename "$file")" || fail "$file is not installed as the $current_arch SDK has it"
    done
    cmp -s "$current_sdk/LICENSE" "$programs/LICENSE.txt" || fail "LICENSE.txt is not the licence"
    for page in favo organizer sdk design building; do
        cmp -s "$source/docs/$page.md" "$programs/Manual/$page.md" || fail "the manual's $page.md is not installed"
    done
    [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
    path=$(reg_value 'HKCU\Environment' PATH)
    [ "$path" = "$programs_win\\;C:\\Tools" ] || fail "the user's PATH is '$path', not the folder once and the user's own"
    installed "$current_product" "$current_arch" || fail "no entry $current_product in the installed apps"
    for row in "DisplayName|Quentil" "DisplayVersion|$1" "Publisher|Halvoreth" "InstallLocation|$programs_win\\" "Size|$current_kib"; do
        name=${row%%|*} expected=${row#*|}
        value=$(reg_value "$uninstall_key\\$current_product" "$name" "$(view "$current_arch")")
        [ "$value" = "$expected" ] || fail "the installed apps' $name is '$value', not '$expected'"
    done
}
current_sdk="$sdk" current_arch="$arch" current_product=$(product_code "$msi")
current_kib=$(msiinfo export "$msi" Property | sed -n 's/^ARPSIZE\t//p' | tr -d '\r')

# 1. An older version, built from the same .wxs and files, then this one over it.
"$source/installer/make-msi.sh" "$arch" 0.9.0 "$sdk" "$source" 315532800 "$work/old.msi" >"$work/old-msi.txt" ||
    { cat "$work/old-msi.txt"; fail "the older package could not be built"; exit 1; }
old_product=$(product_code "$work/old.msi")
[ "$old_product" != "$current_product" ] || fail "the older version has the same product code"
[ "$(msiexec install-old /i "$(winpath "$work/old.msi")")" = 0 ] || fail "installing version 0.9.0 failed"
[ "$(reg_value "$uninstall_key\\$old_product" DisplayVersion "$(view "$arch")")" = 0.9.0 ] ||
    fail "version 0.9.0 is not in the installed apps"
[ "$(msiexec upgrade /i "$(winpath "$msi")")" = 0 ] || fail "upgrading to $version failed (log: $work/upgrade.log)"
! installed "$old_product" "$arch" || fail "version 0.9.0 is still in the installed apps after the upgrade"
installed_as "$version"
echo "step 1: 0.9.0 installed, then upgraded in place to $version"

# 2. favo by name in a new console: wine starts cmd with the user's environment from the registry.
count=$(win cmd /c favo count main)
[ "$count" = 2 ] || fail "'cmd /c favo count main' in a new console printed '$count', not 2"
win cmd /c favo --version >"$work/favo-version.txt"
grep -qiF "$programs_win" "$work/favo-version.txt" || fail "the favo found by name is not the installed one: $(cat "$work/favo-version.txt")"
echo "step 2: cmd /c favo count main in a new console: $count"

# 3. The shortcut's target opens the window; closed by its process's own window, it ends with 0.
if win "$open_shortcut" "$(winpath "$shortcut")" >"$work/shortcut.txt"; then
    grep -qixF "target: $programs_win\\FavoOrganizer.exe" "$work/shortcut.txt" || fail "the shortcut does not point at the installed FavoOrganizer.exe"
    grep -qix "window: .*Favorites.*" "$work/shortcut.txt" || fail "the shortcut's program showed no Favorites window"
else
    fail "the shortcut did not open the window, or it did not end with 0 when closed"
fi
cat "$work/shortcut.txt"
placement=$(reg_value 'HKCU\Software\Halvoreth\FavoOrganizer' 'Window placement')
[ -n "$placement" ] || fail "the window saved no placement when it was closed"

# 4. The same version again repairs what went missing, and an older one is refused.
rm -f "$programs/favo.exe" "$programs/Manual/favo.md"
[ "$(msiexec repair /i "$(winpath "$msi")")" = 0 ] || fail "installing $version again failed"
# Wine's msiexec reinstalls what is missing by itself; Windows does only when asked (REINSTALL).
grep -q 'REINSTALL = ALL' "$work/repair.log" || fail "installing $version again did not ask for a repair (REINSTALL=ALL)"
installed_as "$version"
[ "$(msiexec downgrade /i "$(winpath "$work/old.msi")")" != 0 ] || fail "installing 0.9.0 over $version was not refused"
installed_as "$version"
echo "step 4: installed again, missing files came back; 0.9.0 over it was refused"

# 5. The other architecture's package of the same version replaces this one.
if [ -n "$other_msi" ]; then
    other_arch=x86; [ "$arch" = x86 ] && other_arch=x64
    [ "$(msiexec other /i "$(winpath "$other_msi")")" = 0 ] || fail "installing the $other_arch package over the $arch one failed"
    ! installed "$current_product" "$arch" || fail "the $arch package is still installed beside the $other_arch one"
    current_sdk="$other_sdk" current_arch="$other_arch" current_product=$(product_code "$other_msi")
    current_kib=$(msiinfo export "$other_msi" Property | sed -n 's/^ARPSIZE\t//p' | tr -d '\r')
    installed_as "$version"
    [ "$(win cmd /c favo count main)" = 2 ] || fail "the $other_arch favo found by name does not count 2 entries"
    msi="$other_msi"
    echo "step 5: the $other_arch package replaced the $arch one"
fi

# 6. Removal leaves nothing of the program, and the user's data as it was.
[ "$(msiexec remove /x "$(winpath "$msi")")" = 0 ] || fail "removing the package failed (log: $work/remove.log)"
[ ! -e "$programs" ] || fail "the program's folder is left: $(ls -R "$programs")"
[ "$user_programs_existed" = yes ] || [ ! -e "$user_programs" ] || fail "an empty %LOCALAPPDATA%\\Programs is left"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
! installed "$current_product" "$current_arch" || fail "the entry in the installed apps is left"
win reg query 'HKCU\Software\Halvoreth\Quentil' >/dev/null 2>&1 && fail "the package's own values are left"
[ "$(reg_value 'HKCU\Environment' PATH)" = 'C:\Tools' ] || fail "the user's PATH is '$(reg_value 'HKCU\Environment' PATH)', not 'C:\Tools' again"
favo list main --json >"$work/main-after.json"; favo list other --json >"$work/other-after.json"
cmp -s "$work/main-before.json" "$work/main-after.json" && cmp -s "$work/other-before.json" "$work/other-after.json" ||
    fail "the user's lists changed"
ls "$backups" >"$work/backups-after.txt" 2>/dev/null
cmp -s "$work/backups-before.txt" "$work/backups-after.txt" || fail "the user's backups changed"
[ "$(reg_value 'HKCU\Software\Halvoreth\FavoOrganizer' 'Window placement')" = "$placement" ] ||
    fail "the window's placement is gone"
echo "step 6: removed; the lists, backups, placement and PATH are the user's as before"

[ $failures -eq 0 ] && echo "the $arch package installs, upgrades, repairs and is removed for the user alone" ||
    echo "$failures failures; the logs are in $work"
exit $failures
