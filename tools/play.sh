#!/usr/bin/env bash
# Sets up, builds and plays. Without a display the game runs headless.
# Extra arguments go to the game, e.g. `tools/play.sh --autoplay`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tablefootball
game=build/release/app/tablefootball
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" --headless "$@"
fi
exec "$game" "$@"
