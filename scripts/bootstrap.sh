#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build Quentil.dll and run its tests
# under Wine. Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(cmake make g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest libcli11-dev nlohmann-json3-dev
          wine wine32:i386 wine64 clang-14 lld-14 llvm-14 fp-compiler-3.2.2 fp-units-rtl-3.2.2 fpc-source-3.2.2
          xvfb xdotool imagemagick)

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
    exit 0
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
echo "bootstrap: done"
