#!/usr/bin/env bash
# Builds optimised and runs the benchmarks: load, draw and pose times beside their floors,
# the ratios, and memory per vertex. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_VIEWER=OFF >/dev/null
cmake --build build/bench --target morvel_bench
exec build/bench/morvel_bench "$@"
