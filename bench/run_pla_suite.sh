#!/usr/bin/env bash
# The suite's PLAs side by side with Espresso (default options) as whole processes, each result
# checked: by qmc_check_pla (the project's reader, don't-cares and all) on the PLA, and, where the
# function has no don't-cares, by ABC's `cec` against the given PLA on both the PLA and the
# Verilog. Prints a Markdown table: the default cover's terms, the minimal cover's terms, lower
# bound, proof and time, Espresso's terms and time, the ratio, and the checks (median wall times of
# 5 runs each, in milliseconds).
#   bash bench/run_pla_suite.sh ESPRESSO [FOLDER OF PLAS] [FORM]
# FORM is sop (the default), pos or best; for pos, Espresso runs with -epos.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
espresso=$(realpath "$1")
folder=$(realpath "${2:-$root/../shared/bench/pla}")
form=${3:-sop}
build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQMC_TESTS=ON -DQMC_BENCHMARKS=ON -DQMC_ASSERTIONS=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null
qmc=$build/qmc
time_runs=$build/bench/qmc_time_runs
check=$build/bench/qmc_check_pla
abc=$(command -v berkeley-abc || command -v yosys-abc || true)
espresso_options=()
[[ $form == pos ]] && espresso_options=(-epos)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

report_value() { grep "^$1 " | awk '{print $NF}'; }
# "ok" when ABC finds the two networks equivalent. ABC matches inputs and outputs by name, so the
# given PLA gets the names qmc wrote; ABC reads no Verilog with ports declared in the header, so
# Yosys turns the Verilog into BLIF first.
cec() { "$abc" -c "cec $1 $2" 2>&1 | grep -q "are equivalent" && echo ok || echo FAILED; }
named_like() { NAMES="$(grep -E '^\.(ilb|ob) ' "$2")" awk '/^\.(ilb|ob) / { next } { print } /^\.o / { print ENVIRON["NAMES"] }' "$1"; }
verilog_cec() { yosys -q -p "read_verilog $2; techmap; write_blif $2.blif" >/dev/null 2>&1 && cec "$1" "$2.blif" || echo FAILED; }

echo "| file | inputs | outputs | default terms | minimal terms | lower bound | proven | minimal ms | Espresso terms | Espresso ms | minimal / Espresso | reader | ABC cec (PLA, Verilog) |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for given in "$folder"/*.pla; do
  name=$(basename "$given")
  run=(--no-pause --form="$form" --input-format=pla)
  greedy=$("$qmc" "${run[@]}" --output=default.pla --format=pla "$given" </dev/null)
  minimal=$("$qmc" "${run[@]}" --cover=minimal --output=minimal.pla --format=pla "$given" </dev/null)
  "$qmc" "${run[@]}" --cover=minimal -q --output=minimal.v --format=verilog "$given" </dev/null
  read -r minimal_ms _ < <("$time_runs" 5 120 "$qmc" "${run[@]}" --cover=minimal --output=- --format=pla "$given")
  espresso_terms=$("$espresso" "${espresso_options[@]}" "$given" | grep -c '^[-01]')
  read -r espresso_ms _ < <("$time_runs" 5 120 "$espresso" "${espresso_options[@]}" "$given")
  reader="$("$check" "$given" default.pla | head -1), $("$check" "$given" minimal.pla | head -1)"
  if [[ -z $abc || $form != sop ]]; then
    abc_result="not run"
  elif [[ $(echo "$minimal" | report_value 'Liczba DC') != 0 ]]; then
    abc_result="don't-cares"
  else
    named_like "$given" minimal.pla > given.pla
    abc_result="$(cec given.pla minimal.pla), $(verilog_cec given.pla minimal.v)"
  fi
  inputs=$(echo "$minimal" | report_value 'Liczba zmiennych')
  outputs=$(echo "$minimal" | report_value 'Liczba wyjsc' || true)
  echo "| $name | $inputs | ${outputs:-1} | $(echo "$greedy" | report_value 'Liczba skladnikow wyjsciowych') \
| $(echo "$minimal" | report_value 'Liczba skladnikow wyjsciowych') \
| $(echo "$minimal" | report_value 'Dolne ograniczenie liczby skladnikow') \
| $(echo "$minimal" | report_value 'Minimalnosc pokrycia udowodniona') | $minimal_ms | $espresso_terms \
| $espresso_ms | $(awk -v a="$minimal_ms" -v b="$espresso_ms" 'BEGIN { if (a == "timeout" || b == "timeout") print "-"; else printf "%.2f", a / b }') \
| $reader | $abc_result |"
done
