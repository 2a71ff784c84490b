#!/bin/sh
# Builds and runs the benchmark (10 interleaved repetitions, medians) and
# writes the markdown table to build/bench.md (or the file given).
# Usage: tools/bench.sh [TABLE_FILE] [extra Google Benchmark flags]
set -e
cd "$(dirname "$0")/.."
table=${1:-build/bench.md}
[ $# -gt 0 ] && shift
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target starwise_bench -j2 >/dev/null
build/starwise_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.05 --table="$table" "$@"
echo "table written to $table"
