#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build Quentil.dll and run its tests
# under Wine. Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest nlohmann-json3-dev
          wine wine32:i386 wine64 clang-14 lld-14 llvm-14 fp-compiler-3.2.2 fp-units-rtl-3.2.2 fpc-source-3.2.2
          xvfb xdotool imagemagick locales python3 unicode-data fonts-wine fonts-liberation fonts-ipafont-gothic
          msitools wixl faketime osslsigncode openssl)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "bootstrap: need root or sudo to install packages" >&2; exit 1; }
    sudo_cmd=(sudo)
fi

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "bootstrap: enabling the i386 architecture (for wine32)"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "bootstrap: all build and test packages are present"
else
    echo "bootstrap: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
    echo "bootstrap: done"
fi

# Wine takes a program's ANSI code page and its UI language from the Linux locale: the table's
# tests run under ja_JP.UTF-8 (code page 932) and ru_RU.UTF-8 (1251), the code-page tests under
# those, el_GR.UTF-8 (1253) and en_US.UTF-8 (1252), the organizer's translations under
# de_DE.UTF-8 and ja_JP.UTF-8, which must be generated.
locales_missing=()
for locale in ja_JP.UTF-8 ru_RU.UTF-8 el_GR.UTF-8 en_US.UTF-8 de_DE.UTF-8; do
    short=$(echo "$locale" | sed 's/UTF-8$/utf8/')
    locale -a 2>/dev/null | grep -qx "$short" || locales_missing+=("$locale")
done
if [ ${#locales_missing[@]} -gt 0 ]; then
    echo "bootstrap: generating the locales ${locales_missing[*]}"
    for locale in "${locales_missing[@]}"; do
        # Uncomments the locale in /etc/locale.gen, or adds it when it is not listed.
        if grep -q "^# *$locale UTF-8" /etc/locale.gen 2>/dev/null; then
            "${sudo_cmd[@]}" sed -i "s/^# *$locale UTF-8/$locale UTF-8/" /etc/locale.gen
        elif ! grep -q "^$locale UTF-8" /etc/locale.gen 2>/dev/null; then
            echo "$locale UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
        fi
    done
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
