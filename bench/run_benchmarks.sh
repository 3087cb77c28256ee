#!/usr/bin/env bash
# Times qmc and the straightforward reference as whole processes on generated inputs and prints a
# Markdown table: rows the term table reaches, median wall time of qmc over 21 runs, the median
# wall time of its stages in-process (qmc_minimisation_bench, 5 repetitions), the minor page
# faults and peak memory of a run, median of the reference (1 run when it takes over 2 s, else 5)
# or "> 30 s", and the ratio of the whole-process times.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=ON -DQMC_BENCHMARKS=ON -DQMC_ASSERTIONS=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null
bin=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inputs=()
for n in 8 12 14 16; do
  for d in 10 30 50; do inputs+=("rand_n${n}_d${d}:random $n $d $((n * 100 + d)) 20000"); done
done
inputs+=("rand_n14_d37:random 14 37 1437" "cube10:cube10" "fill:fill")

echo "| input | lines | rows | qmc ms | stages ms in-process | page faults | qmc peak MB | reference ms | reference / qmc |"
echo "|---|---|---|---|---|---|---|---|---|"
for entry in "${inputs[@]}"; do
  name=${entry%%:*}
  mkdir "$work/$name" && cd "$work/$name"
  # shellcheck disable=SC2086
  "$bin/qmc_make_input" ${entry#*:} > input.txt
  lines=$(wc -l < input.txt)
  rows=$("$bin/qmc_table_rows")
  read -r qmc_ms _ _ qmc_kb qmc_faults < <("$bin/qmc_time_runs" 21 30 "$build/qmc")
  stages_ms=$("$bin/qmc_minimisation_bench" --benchmark_filter='^fast/' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv input.txt 2>/dev/null |
    awk -F, '/_median"/ { printf "%.3f", $3 }')
  ref=$("$bin/qmc_time_runs" 1 30 "$bin/qmc_reference")
  if [ "$ref" = timeout ]; then
    ref_cell="> 30000"; ratio="> $(awk -v q="$qmc_ms" 'BEGIN { printf "%d", 30000 / q }')"
  else
    ref_ms=${ref%% *}
    if awk -v r="$ref_ms" 'BEGIN { exit !(r < 2000) }'; then
      ref_ms=$("$bin/qmc_time_runs" 5 30 "$bin/qmc_reference" | cut -d' ' -f1)
    fi
    ref_cell=$ref_ms; ratio=$(awk -v r="$ref_ms" -v q="$qmc_ms" 'BEGIN { printf "%.0f", r / q }')
  fi
  echo "| $name | $lines | $rows | $qmc_ms | $stages_ms | $qmc_faults | $(awk -v k="$qmc_kb" 'BEGIN { printf "%.1f", k / 1024 }') | $ref_cell | $ratio |"
  cd "$root"
done
