#!/usr/bin/env bash
# Builds optimised and runs the benchmarks: load, draw and pose times beside their floors and
# peers (tinyobjloader and assimp, installed here: the tests do not need them), the table of
# ratios, and memory per vertex. The repetitions of all rows are run in random order, so that
# a slow spell of the machine falls on every row alike rather than on the rows it happens to
# meet. Extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh peers
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVEL_VIEWER=OFF >/dev/null
cmake --build build/bench -j2 --target morvel_bench
exec build/bench/morvel_bench --benchmark_enable_random_interleaving=true "$@"
