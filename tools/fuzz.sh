#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz preset: clang, sanitizers) and runs each for
# SECONDS (default 60), seeded from the test fixtures and the shipped scene. Finds go
# to build/fuzz/findings/; the script fails when a harness finds a crash.
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

out=build/fuzz
mkdir -p "$out/findings"
seed() { # harness, files...
    local dir="$out/corpus/$1"
    shift
    mkdir -p "$dir"
    cp -n "$@" "$dir/" 2>/dev/null || true
}
seed scene_fuzzer assets/table.json $(find tests/fixtures -name '*.json')
seed input_script_fuzzer $(find tests/fixtures -name '*.txt')
seed recording_header_fuzzer $(find tests/fixtures -name '*.txt')

failed=0
for harness in input_script_fuzzer recording_header_fuzzer scene_fuzzer; do
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096
             -artifact_prefix="$out/findings/$harness-" -print_final_stats=1)
    if [ "$harness" = scene_fuzzer ]; then
        options+=(-dict=fuzz/scene.dict -max_len=131072)
    fi
    log="$out/$harness.log"
    echo "== $harness: $seconds s"
    if ! "$out/fuzz/$harness" "${options[@]}" "$out/corpus/$harness" >"$log" 2>&1; then
        failed=1
        echo "$harness found a problem; see $log and $out/findings/"
        tail -n 30 "$log"
    fi
    # The last status line (executions, coverage) and the run count.
    grep -E '^#[0-9]+' "$log" | tail -n 1 || true
    grep -E 'stat::number_of_executed_units' "$log" || true
done
exit "$failed"
