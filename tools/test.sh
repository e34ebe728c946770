#!/usr/bin/env bash
# Sets up, builds and runs every test. `tools/test.sh asan` uses the sanitizer build.
# The default run also builds everything with clang (warnings are errors), runs each
# fuzz harness for 20 s, and builds the web version and plays it in headless Chromium.
# CMAKE_BUILD_PARALLEL_LEVEL=N caps build and test jobs (default: every core), for shared machines.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ctest --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ "$preset" = release ]; then
    bash tools/fuzz.sh 20
    bash tools/web_test.sh "build/$preset/app/tablefootball"
fi
