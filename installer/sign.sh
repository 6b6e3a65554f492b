#!/bin/sh
# Signs each FILE (.exe, .dll, .msi) in place with Authenticode (osslsigncode, SHA-256):
#   SIGN_CERT            the certificate with its chain (PEM or DER), or a PKCS#12 file
#                        (.pfx, .p12) that holds the key too
#   SIGN_KEY             its private key (PEM or DER), or a PKCS#11 URI with
#                        SIGN_PKCS11_MODULE (a key on a token or a cloud HSM); not with a .pfx
#   SIGN_PASSWORD_FILE   a file holding the key's password, when it has one
#   SIGN_TIMESTAMP_URL   an RFC 3161 time-stamping server: a release's signatures then stay
#                        valid after the certificate expires
# Each file is signed into a copy that replaces it only when osslsigncode succeeded.
# usage: sign.sh FILE...
set -eu
[ -n "${SIGN_CERT:-}" ] || { echo "sign: SIGN_CERT is not set" >&2; exit 2; }
[ -e "$SIGN_CERT" ] || { echo "sign: no certificate file $SIGN_CERT" >&2; exit 2; }
count=$#
list=$(mktemp)
trap 'rm -f "$list"' EXIT
printf '%s\n' "$@" >"$list"

# osslsigncode's options as the positional parameters, each path one word whatever it holds.
case "$SIGN_CERT" in
*.pfx|*.p12|*.PFX|*.P12)
    [ -z "${SIGN_KEY:-}" ] || { echo "sign: SIGN_CERT is a PKCS#12 file, which holds the key: leave SIGN_KEY unset" >&2; exit 2; }
    set -- -pkcs12 "$SIGN_CERT" ;;
*)
    [ -n "${SIGN_KEY:-}" ] || { echo "sign: SIGN_CERT is given without SIGN_KEY" >&2; exit 2; }
    set -- -certs "$SIGN_CERT" -key "$SIGN_KEY" ;;
esac
[ -z "${SIGN_PKCS11_MODULE:-}" ] || set -- "$@" -pkcs11module "$SIGN_PKCS11_MODULE"
[ -z "${SIGN_PASSWORD_FILE:-}" ] || set -- "$@" -readpass "$SIGN_PASSWORD_FILE"
[ -z "${SIGN_TIMESTAMP_URL:-}" ] || set -- "$@" -ts "$SIGN_TIMESTAMP_URL"

while IFS= read -r file; do
    rm -f "$file.signed"
    if ! osslsigncode sign "$@" -h sha256 -n Quentil -in "$file" -out "$file.signed" >"$file.sign-log" 2>&1; then
        cat "$file.sign-log" >&2; rm -f "$file.signed" "$file.sign-log"
        echo "sign: signing $file failed" >&2; exit 1
    fi
    mv "$file.signed" "$file"; rm -f "$file.sign-log"
done <"$list"
echo "sign: signed $count files with $(basename "$SIGN_CERT")${SIGN_TIMESTAMP_URL:+, time-stamped by $SIGN_TIMESTAMP_URL}"
