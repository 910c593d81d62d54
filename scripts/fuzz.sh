#!/usr/bin/env bash
# Fuzzes the whole load for a given number of seconds (default 60) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, then reports executions, coverage and
# findings. Exits non-zero when anything was found; findings are kept in build/fuzz/findings.
#   scripts/fuzz.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
scripts/install-deps.sh

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMORVEL_FUZZ=ON -DMORVEL_TESTS=OFF -DMORVEL_VIEWER=OFF -DMORVEL_WERROR=OFF >/dev/null
cmake --build "$build" --target load_fuzzer >/dev/null

# The working corpus grows across runs; it starts from the project's own files.
corpus=$build/corpus
findings=$build/findings
mkdir -p "$corpus" "$findings"
cp -n fuzz/seeds/*.an8 fuzz/regressions/*.an8 examples/*.an8 "$corpus"/ 2>/dev/null || true

log=$build/fuzz.log
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
set +e
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
"$build/load_fuzzer" "$corpus" -dict=fuzz/an8.dict -max_total_time="$seconds" -timeout=5 \
  -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$findings/" ${parallel[@]+"${parallel[@]}"} >"$log" 2>&1
status=$?
set -e
[ "$jobs" -gt 1 ] && cat fuzz-*.log >>"$log" 2>/dev/null && rm -f fuzz-*.log

runs=$(grep -h 'stat::number_of_executed_units' "$log" | awk '{s+=$2} END {print s+0}')
edges=$(grep -ho 'cov: [0-9]*' "$log" | awk '{print $2}' | sort -n | tail -1)
inputs=$(ls "$corpus" | wc -l)
found=$(ls "$findings" | wc -l)
echo "fuzz: ${seconds}s, $runs executions, ${edges:-0} edges covered, $inputs inputs in the corpus, $found findings"
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
  echo "fuzz: findings in $findings (log: $log):" >&2
  grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 >&2
  exit 1
fi
