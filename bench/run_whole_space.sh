#!/usr/bin/env bash
# Functions of 16 variables of every density, past the classic table's limits, side by side with
# Espresso (default options) as whole processes: f = a' as one PLA cube, the constant 1 as 65536
# minterm lines, random functions at 50% to 95% as minterm files and as PLAs, their complements,
# fr files with small OFF-sets, the suite's 16-input single-output PLA t481, and two inputs within
# the limits whose implicants fill most of the classic table (cube10_n16, fill). Prints a Markdown
# table: the default cover's terms and time, the minimal cover's terms, lower bound, proof and
# time and peak memory, Espresso's terms and time, and the ratio of the minimal cover's time to
# Espresso's (median wall times of 5 runs each). qmc writes its result to standard output, as
# Espresso does: replacing output.txt safely adds a flush to the disk that Espresso does not make.
#   bash bench/run_whole_space.sh ESPRESSO [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
espresso=$(realpath "$1")
seed=${2:-1}
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=ON -DQMC_BENCHMARKS=ON -DQMC_ASSERTIONS=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null
qmc=$build/qmc
time_runs=$build/bench/qmc_time_runs
make_input=$build/bench/qmc_make_input
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A minterm file (x marking don't-cares) as a single-output fd PLA of 16 inputs.
to_pla() {
  awk 'BEGIN { print ".i 16\n.o 1\n.type fd" }
       { dc = index($0, "x") > 0; gsub("x", ""); m = $0 + 0; s = "";
         for (i = 15; i >= 0; i--) s = s int(m / 2 ^ i) % 2; print s, (dc ? "-" : "1") }
       END { print ".e" }' "$1"
}
# The minterms a file does not list, as a minterm file.
complement_of() { awk '{ gsub("x", ""); listed[$0 + 0] = 1 } END { for (m = 0; m < 65536; ++m) if (!(m in listed)) print m }' "$1"; }
# An fr PLA: the ON-set of a random function at PERCENT, an OFF-set of COUNT minterms outside it,
# every other minterm a don't-care.
fr_pla() {
  "$make_input" random 16 "$1" "$3" | grep -v x > on.tmp
  complement_of on.tmp | awk -v count="$2" -v seed="$3" 'BEGIN { srand(seed) } { if (rand() < 2 * count / 65536) print }' | head -n "$2" > off.tmp
  { echo ".i 16"; echo ".o 1"; echo ".type fr"
    awk '{ m = $0 + 0; s = ""; for (i = 15; i >= 0; i--) s = s int(m / 2 ^ i) % 2; print s, 1 }' on.tmp
    awk '{ m = $0 + 0; s = ""; for (i = 15; i >= 0; i--) s = s int(m / 2 ^ i) % 2; print s, 0 }' off.tmp
    echo ".e"; }
}

printf '.i 16\n.o 1\n0--------------- 1\n.e\n' > a_complemented.pla
seq 0 65535 > one.txt
cases=(a_complemented.pla one.txt)
for percent in 50 70 80 90 95; do
  "$make_input" random 16 "$percent" "$seed" > "rand_d$percent.txt"
  to_pla "rand_d$percent.txt" > "rand_d$percent.pla"
  complement_of "rand_d$percent.txt" > "rand_d${percent}_zeros.txt"
  cases+=("rand_d$percent.txt" "rand_d$percent.pla" "rand_d${percent}_zeros.txt")
done
fr_pla 50 200 "$seed" > fr_d50_off200.pla
fr_pla 90 50 "$seed" > fr_d90_off50.pla
cp "$root/../shared/bench/pla/t481.pla" .
cp "$root/../shared/bench/cube10_n16.txt" .
"$make_input" fill > fill.txt
cases+=(fr_d50_off200.pla fr_d90_off50.pla t481.pla cube10_n16.txt fill.txt)

report_value() { grep "^$1 " | awk '{print $NF}'; }
echo "| input | default terms | default ms | minimal terms | lower bound | proven | minimal ms | minimal peak MiB | Espresso terms | Espresso ms | minimal / Espresso |"
echo "|---|---|---|---|---|---|---|---|---|---|---|"
for file in "${cases[@]}"; do
  format=minterms
  [[ $file == *.pla ]] && format=pla
  greedy=$("$qmc" --no-pause --input-format=$format "$file" </dev/null)
  read -r greedy_ms _ < <("$time_runs" 5 60 "$qmc" --no-pause --output=- --input-format=$format "$file")
  minimal=$("$qmc" --no-pause --cover=minimal --input-format=$format "$file" </dev/null)
  read -r minimal_ms _ _ minimal_kb _ < <("$time_runs" 5 60 "$qmc" --no-pause --output=- --cover=minimal --input-format=$format "$file")
  pla=$file
  if [[ $format == minterms ]]; then
    to_pla "$file" > "$file.pla"
    pla=$file.pla
  fi
  espresso_terms=$("$espresso" "$pla" | grep -c '^[-01]')
  read -r espresso_ms _ < <("$time_runs" 5 60 "$espresso" "$pla")
  echo "| $file | $(echo "$greedy" | report_value 'Liczba skladnikow wyjsciowych') | $greedy_ms \
| $(echo "$minimal" | report_value 'Liczba skladnikow wyjsciowych') \
| $(echo "$minimal" | report_value 'Dolne ograniczenie liczby skladnikow') \
| $(echo "$minimal" | report_value 'Minimalnosc pokrycia udowodniona') | $minimal_ms \
| $(awk -v kb="$minimal_kb" 'BEGIN { printf "%.0f", kb / 1024 }') | $espresso_terms \
| $([ "$espresso_ms" = timeout ] && echo "> 60000" || echo "$espresso_ms") \
| $(awk -v a="$minimal_ms" -v b="$espresso_ms" 'BEGIN { if (b == "timeout") printf "< %.2f", a / 60000; else printf "%.2f", a / b }') |"
done
