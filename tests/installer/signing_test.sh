#!/bin/sh
# A dist signed with a throw-away code-signing certificate: openssl makes a CA and a
# certificate it issues for code signing, the dist's packing (cmake/QuentilPack.cmake, the
# same as make dist's) signs a copy of the dist's installed SDKs and its packages with it, and
# osslsigncode verifies, against that CA, every .exe and .dll of both archives, the two .msi
# packages and the programs inside them. A DLL and a package changed after signing must fail
# that check, and so must a file checked against another CA. Without a certificate the
# packing says once that it does not sign, and signs nothing; half a certificate is refused.
# usage: signing_test.sh BUILD_DIR SOURCE_DIR VERSION WORK_DIR
set -u
build="$1" source="$2" version="$3" work="$4"
rm -rf "$work" && mkdir -p "$work"
failures=0
say() { printf '%s\n' "$*"; }
fail() { say "FAILED: $*"; failures=$((failures + 1)); }

# The CA, another CA that issued nothing here, and the code-signing certificate.
ca() { openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/$1.key" -out "$work/$1.pem" -days 2 \
           -subj "/CN=$2" -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign 2>/dev/null; }
ca ca "Quentil test CA" && ca other-ca "Another test CA" &&
openssl req -newkey rsa:2048 -nodes -keyout "$work/signer.key" -out "$work/signer.csr" -subj "/CN=Quentil test signer" 2>/dev/null &&
printf '%s\n' "basicConstraints=CA:false" "keyUsage=critical,digitalSignature" "extendedKeyUsage=codeSigning" >"$work/signer.ext" &&
openssl x509 -req -in "$work/signer.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial -days 2 \
    -extfile "$work/signer.ext" -out "$work/signer.pem" 2>/dev/null ||
    { fail "openssl could not make the certificates"; exit 1; }

# pack OUT [VAR=VALUE...]: the dist's packing of a fresh copy of the installed SDKs into OUT, at
# the moment make dist packed them (a commit made since would give its own time otherwise).
epoch=$(cat "$build/dist-stage/source-date-epoch.txt") || { fail "make dist left no source-date-epoch.txt"; exit 1; }
pack() {
    out="$1"; shift
    rm -rf "$work/stage" && cp -a "$build/dist-stage" "$work/stage" && rm -f "$work/stage"/*.files.txt
    env -u SIGN_CERT -u SIGN_KEY -u SIGN_TIMESTAMP_URL -u SIGN_PASSWORD_FILE -u SIGN_PKCS11_MODULE \
        SOURCE_DATE_EPOCH="$epoch" "$@" \
        cmake -DSTAGE="$work/stage" -DNAMES="Quentil-$version-win32,Quentil-$version-win64" -DARCHS=x86,x64 \
              -DVERSION="$version" -DOUT="$out" -DSOURCE_DIR="$source" -P "$source/cmake/QuentilPack.cmake"
}
verify() { osslsigncode verify -CAfile "$work/${2:-ca}.pem" -in "$1" >"$work/verify.log" 2>&1; }

pack "$work/dist" SIGN_CERT="$work/signer.pem" SIGN_KEY="$work/signer.key" >"$work/pack.log" 2>&1 ||
    { cat "$work/pack.log"; fail "packing with the certificate failed"; exit 1; }
mkdir -p "$work/unpacked"
for zip in "$work"/dist/*.zip; do (cd "$work/unpacked" && cmake -E tar xf "$zip"); done
for msi in "$work"/dist/*.msi; do
    mkdir -p "$work/unpacked/$(basename "$msi")" && msiextract -C "$work/unpacked/$(basename "$msi")" "$msi" >/dev/null ||
        fail "msiextract could not read $msi"
done
shipped=$(cd "$work" && { ls dist/*.msi; find unpacked -name '*.exe' -o -name '*.dll'; } | LC_ALL=C sort)
# 2 packages; per archive Quentil.dll, favo.exe, FavoOrganizer.exe; the same three in each package
[ "$(say "$shipped" | wc -l)" -eq 14 ] || fail "expected 14 shipped .msi, .exe and .dll files, found: $shipped"
for file in $shipped; do
    if verify "$work/$file"; then say "signed and valid: $file"; else cat "$work/verify.log"; fail "$file has no valid signature"; fi
done
(cd "$work/dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the signed files"

# Changed after signing: a byte of the DLL's code, a row added to a package's tables.
dll=$(say "$shipped" | grep -m1 'win32/bin/Quentil.dll$')
cp "$work/$dll" "$work/changed.dll"
printf '\001' | dd of="$work/changed.dll" bs=1 seek=$(( $(wc -c <"$work/changed.dll") / 2 )) conv=notrunc 2>/dev/null
cp "$work/dist/Quentil-$version-x86.msi" "$work/changed.msi"
msibuild "$work/changed.msi" -q "INSERT INTO \`Property\` (\`Property\`, \`Value\`) VALUES ('ADDED', '1')"
for file in changed.dll changed.msi; do
    cmp -s "$work/$file" "$work/$( [ $file = changed.dll ] && say "$dll" || say "dist/Quentil-$version-x86.msi")" &&
        fail "$file is not changed"
    verify "$work/$file" && fail "$file, changed after signing, still verifies"
done
verify "$work/$dll" other-ca && fail "$dll verifies against a CA that did not issue its certificate"
[ $failures -eq 0 ] && say "changed files and another CA fail the check"

# No certificate: one note, nothing signed. Half a certificate: refused.
pack "$work/unsigned" >"$work/unsigned.log" 2>&1 || fail "packing without a certificate failed"
[ "$(grep -c 'Not signed' "$work/unsigned.log")" -eq 1 ] || fail "packing without a certificate did not say once that it does not sign"
verify "$work/unsigned/Quentil-$version-x64.msi" && fail "a package is signed without a certificate"
cmp -s "$work/unsigned/SHA256SUMS" "$build/dist/SHA256SUMS" || fail "the unsigned packing differs from make dist's"
if pack "$work/half" SIGN_CERT="$work/signer.pem" >"$work/half.log" 2>&1; then
    fail "packing with SIGN_CERT but no SIGN_KEY succeeded"
else
    grep -q 'without SIGN_KEY' "$work/half.log" || { cat "$work/half.log"; fail "half a certificate was refused without saying why"; }
fi

[ $failures -eq 0 ] && say "a signed dist verifies against its CA, file by file"
exit $failures
