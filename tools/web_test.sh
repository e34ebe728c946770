#!/usr/bin/env bash
# Builds the web version and plays it in headless Chromium, against the native build
# given (default: the release build's game).
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build/release/app/tablefootball}"
if [ ! -x "$native" ]; then
    echo "web test: no native game at $native to compare with; build the release preset first" >&2
    exit 1
fi

bash tools/web.sh --build-only
echo "web test: installing the pinned browser driver (tests/web/package-lock.json)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

log=$(mktemp)
node tools/web_serve.mjs build/web/web/site --port 0 >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
url=""
for _ in $(seq 50); do
    url=$(grep -o 'http://[^ ]*' "$log" || true)
    [ -n "$url" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "web test: the page server did not start:" >&2
    cat "$log" >&2
    exit 1
fi
node tests/web/browser_test.mjs "$url" "$native" build/web/web/site
echo "web test: auditing the page as a phone on a slow link would load it"
node tests/web/lighthouse_test.mjs "$url"
