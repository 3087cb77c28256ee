// Timings of the multi-output prime generator: random 16-variable functions of 2 to 8 outputs,
// each minterm of each output drawn from a seeded std::mt19937, and the PLAs named on the command
// line (their outputs' ON ∪ DC); each at the default leaf size, and under leaf_sizes/ at others.
//   qmc_multi_output_primes_bench [benchmark options] [PLA files...]
// e.g. --benchmark_filter=-leaf_sizes for the defaults alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <exception>
#include <string>
#include <vector>

#include "multi_output_primes.h"
#include "pla_tables.h"

namespace {

constexpr int kVariables = 16;

// Each minterm of each output in its table with probability `density`; compared on raw draws,
// so that the tables are the same with every standard library.
std::vector<std::uint64_t> random_tables(int outputs, double density, unsigned seed)
{
    std::mt19937 rng(seed);
    const auto threshold = static_cast<std::uint64_t>(density * 4294967296.0);
    const std::size_t words = truth_table_words(kVariables);
    std::vector<std::uint64_t> tables(words * static_cast<std::size_t>(outputs), 0);
    for (std::size_t o = 0; o < static_cast<std::size_t>(outputs); ++o)
        for (std::uint32_t m = 0; m < (std::uint32_t{1} << kVariables); ++m)
            if (rng() < threshold)
                tables[o * words + m / 64] |= std::uint64_t{1} << (m % 64);
    return tables;
}

void generate_primes(benchmark::State& state, int variables, int outputs,
                     const std::vector<std::uint64_t>& tables, int leaf)
{
    prime_stats stats;
    prime_params params;
    if (leaf >= 0)
        params.multi_output_leaf_variables = leaf;
    std::size_t primes = 0;
    for (auto _ : state) {
        const std::vector<multi_term> result =
            multi_output_primes(variables, outputs, tables, &stats, params);
        primes = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["primes"] = static_cast<double>(primes);
    state.counters["sub_functions"] = static_cast<double>(stats.sub_functions);
    state.counters["leaves"] = static_cast<double>(stats.leaves);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (const int outputs : {2, 4, 8})
        for (const int percent : {50, 90}) {
            const std::string name =
                "random16/" + std::to_string(outputs) + "x" + std::to_string(percent) + "%";
            benchmark::RegisterBenchmark(name.c_str(), generate_primes, kVariables, outputs,
                                         random_tables(outputs, percent / 100.0, 1), -1)
                ->Unit(benchmark::kMillisecond);
        }
    // The leaf sizes around the default on a dense function and a sparser one.
    for (const int percent : {50, 90})
        for (int leaf = 4; leaf <= 10; ++leaf) {
            const std::string name =
                "leaf_sizes/random16/4x" + std::to_string(percent) + "%/" + std::to_string(leaf);
            benchmark::RegisterBenchmark(name.c_str(), generate_primes, kVariables, 4,
                                         random_tables(4, percent / 100.0, 1), leaf)
                ->Unit(benchmark::kMillisecond);
        }
    for (int a = 1; a < argc; ++a) {
        const std::string path = argv[a];
        try {
            const pla_tables pla = read_pla_tables(path);
            const std::string file = path.substr(path.find_last_of('/') + 1);
            benchmark::RegisterBenchmark(("pla/" + file).c_str(), generate_primes, pla.inputs,
                                         pla.outputs, pla.on_or_dc, -1)
                ->Unit(benchmark::kMillisecond);
            for (int leaf = 4; leaf <= 10; leaf += 2)
                benchmark::RegisterBenchmark(
                    ("leaf_sizes/pla/" + file + "/" + std::to_string(leaf)).c_str(),
                    generate_primes, pla.inputs, pla.outputs, pla.on_or_dc, leaf)
                    ->Unit(benchmark::kMillisecond);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
