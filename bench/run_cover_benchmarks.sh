#!/usr/bin/env bash
# Both covers on every input file of a folder (default: the shared benchmark inputs), as whole
# processes: terms written, median wall time (11 runs greedy, 5 minimal), and whether the minimal
# cover is proven minimal. Prints a Markdown table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inputs=${1:-$root/../shared/bench}
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=ON -DQMC_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

report_value() { grep "^$1 " | awk '{print $NF}'; }

echo "| file | lines | prime implicants | greedy terms | greedy ms | minimal terms | minimal ms | proven minimal |"
echo "|---|---|---|---|---|---|---|---|"
for file in "$inputs"/*.txt; do
  cp "$file" input.txt
  greedy=$("$build/qmc" --no-pause </dev/null)
  greedy_ms=$("$build/bench/qmc_time_runs" 11 60 "$build/qmc" --no-pause | cut -d' ' -f1)
  minimal=$("$build/qmc" --no-pause --cover=minimal </dev/null)
  minimal_ms=$("$build/bench/qmc_time_runs" 5 60 "$build/qmc" --no-pause --cover=minimal | cut -d' ' -f1)
  echo "| $(basename "$file" .txt) | $(echo "$greedy" | report_value 'Liczba lini w pliku wejsciowym') \
| $(echo "$greedy" | report_value 'Liczba implikantow prostych') \
| $(echo "$greedy" | report_value 'Liczba skladnikow wyjsciowych') | $greedy_ms \
| $(echo "$minimal" | report_value 'Liczba skladnikow wyjsciowych') | $minimal_ms \
| $(echo "$minimal" | report_value 'Minimalnosc pokrycia udowodniona') |"
done
