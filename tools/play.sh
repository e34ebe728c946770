#!/usr/bin/env bash
# Sets up, builds and plays. Without a display the game runs headless.
# Extra arguments go to the game, e.g. `tools/play.sh --seed 3`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target tablefootball
game=build/release/app/tablefootball
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    # Nobody can touch a headless table: unless told otherwise, the built-in bot plays.
    if [ $# -eq 0 ]; then
        set -- --autoplay
    fi
    exec "$game" --headless "$@"
fi
exec "$game" "$@"
