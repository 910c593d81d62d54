#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, and one with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer in which any report fails; then the
# concurrent-load test under ThreadSanitizer; then fuzzes the load for two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
run_config() {
  local dir=$1; shift
  echo "== $dir =="
  cmake -S . -B "build/$dir" -G Ninja "$@" >/dev/null
  cmake --build "build/$dir" -j "$jobs"
  (cd "build/$dir" && ctest --output-on-failure -j "$jobs")
}

run_config release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_config sanitize -DCMAKE_BUILD_TYPE=Debug -DMORVEL_SANITIZE=ON

# Only the concurrency test: the library and that one test, built for ThreadSanitizer.
echo "== tsan =="
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEL_TSAN=ON -DMORVEL_VIEWER=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target test_concurrency
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/test_concurrency
scripts/fuzz.sh 120
echo "All tests passed."
