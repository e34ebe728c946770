#!/usr/bin/env bash
# Builds the browser version and serves it.
#   bash tools/web.sh               serves on http://127.0.0.1:8080/
#   bash tools/web.sh --host ADDR   serves on https://ADDR:8080/ with a self-signed
#                                   certificate, for a phone on the same network
#   bash tools/web.sh --build-only  builds into build/web/web/site and stops
set -euo pipefail
cd "$(dirname "$0")/.."

host=""
build_only=false
while [ $# -gt 0 ]; do
    case "$1" in
    --host)
        [ $# -ge 2 ] || { echo "web.sh: --host needs an address" >&2; exit 2; }
        host="$2"
        shift 2
        ;;
    --build-only)
        build_only=true
        shift
        ;;
    *)
        echo "usage: bash tools/web.sh [--host ADDR] [--build-only]" >&2
        exit 2
        ;;
    esac
done

bash tools/web_setup.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
site="$PWD/build/web/web/site"
if $build_only; then
    exit 0
fi

if [ -z "$host" ]; then
    exec node tools/web_serve.mjs "$site"
fi

# A certificate of our own for this address, made once; the phone accepts it once.
cert_dir="$PWD/build/web-deps/cert"
mkdir -p "$cert_dir"
cert="$cert_dir/$host.crt"
key="$cert_dir/$host.key"
if [ ! -f "$cert" ] || [ ! -f "$key" ]; then
    if [[ "$host" =~ ^[0-9.]+$ || "$host" == *:* ]]; then
        name="IP:$host"
    else
        name="DNS:$host"
    fi
    openssl req -x509 -newkey rsa:2048 -nodes -days 825 -subj "/CN=$host" \
        -addext "subjectAltName=$name" -keyout "$key" -out "$cert" 2>/dev/null
fi
exec node tools/web_serve.mjs "$site" --host "$host" --cert "$cert" --key "$key"
