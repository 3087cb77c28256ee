#!/usr/bin/env bash
# What a whole run of qmc costs beyond its work: minor page faults and peak memory
# (/usr/bin/time -f '%R %M', standard input from /dev/null, --no-pause, each run in a fresh folder
# holding only input.txt) and the median wall time (qmc_time_runs), for a bare static C program
# and for qmc on an empty input.txt, `qmc_make_input random 14 37 1437` (6033 lines),
# `random 16 50 1650 20000` (20000 lines), `cube10` and `fill`. Prints a Markdown table.
#   bash bench/measure_faults.sh [REVISION...]
# Each REVISION (a git commit, e.g. the one before a change) is built from `git archive` in a
# temporary folder and measured alongside the working tree's build, interleaved round by round so
# that all of them meet the same load. FAULT_RUNS (default 5) runs give the median faults and
# peak memory; ROUNDS (default 5) rounds of TIME_RUNS (default 11) runs the median time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
fault_runs=${FAULT_RUNS:-5}
rounds=${ROUNDS:-5}
time_runs=${TIME_RUNS:-11}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=ON -DQMC_BENCHMARKS=ON -DQMC_ASSERTIONS=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null
bin=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The programs: label and command (qmc gets --no-pause).
labels=("bare static C program")
commands=("$work/bare")
printf 'int main(void) { return 0; }\n' > "$work/bare.c"
cc -O2 -static "$work/bare.c" -o "$work/bare"
for revision in "$@"; do
  mkdir "$work/rev-$revision"
  git -C "$root" archive "$revision" | tar -x -C "$work/rev-$revision"
  cmake -S "$work/rev-$revision" -B "$work/rev-$revision/build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=OFF >/dev/null
  cmake --build "$work/rev-$revision/build" -j2 --target qmc >/dev/null
  labels+=("qmc $revision")
  commands+=("$work/rev-$revision/build/qmc --no-pause")
done
labels+=("qmc (this tree)")
commands+=("$build/qmc --no-pause")

inputs=("empty input.txt:empty" "6033 lines, 14 variables:random 14 37 1437"
        "20000 lines, 16 variables:random 16 50 1650 20000" "cube10:cube10" "fill:fill")
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| input | rows | program | minor page faults | peak RSS MB | median ms |"
echo "|---|---|---|---|---|---|"
for entry in "${inputs[@]}"; do
  name=${entry%%:*}
  mkdir "$work/input" && cd "$work/input"
  if [ "${entry#*:}" = empty ]; then : > input.txt; else
    # shellcheck disable=SC2086
    "$bin/qmc_make_input" ${entry#*:} > input.txt
  fi
  rows=$("$bin/qmc_table_rows")
  for k in "${!commands[@]}"; do
    if [ "$k" = 0 ] && [ "$entry" != "${inputs[0]}" ]; then continue; fi # the bare program once
    : > "$work/faults.$k"
    for run in $(seq "$fault_runs"); do
      fresh=$(mktemp -d "$work/run.XXXXXX")
      cp input.txt "$fresh/"
      # shellcheck disable=SC2086
      (cd "$fresh" && /usr/bin/time -o "$work/time.out" -f '%R %M' ${commands[$k]} </dev/null >/dev/null 2>&1)
      cat "$work/time.out" >> "$work/faults.$k"
      rm -rf "$fresh"
    done
    : > "$work/times.$k"
  done
  for round in $(seq "$rounds"); do
    for k in "${!commands[@]}"; do
      if [ "$k" = 0 ] && [ "$entry" != "${inputs[0]}" ]; then continue; fi
      # shellcheck disable=SC2086
      "$bin/qmc_time_runs" "$time_runs" 60 ${commands[$k]} | cut -d' ' -f1 >> "$work/times.$k"
    done
  done
  for k in "${!commands[@]}"; do
    if [ "$k" = 0 ] && [ "$entry" != "${inputs[0]}" ]; then continue; fi
    faults=$(cut -d' ' -f1 "$work/faults.$k" | median)
    peak_mb=$(cut -d' ' -f2 "$work/faults.$k" | median | awk '{ printf "%.1f", $1 / 1024 }')
    ms=$(median < "$work/times.$k")
    if [ "$k" = 0 ]; then row_name="-"; row_rows="-"; else row_name=$name; row_rows=$rows; fi
    echo "| $row_name | $row_rows | ${labels[$k]} | $faults | $peak_mb | $ms |"
  done
  cd "$work" && rm -rf "$work/input"
done
