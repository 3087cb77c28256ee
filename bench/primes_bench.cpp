// Timings of the prime generator on 16-variable functions: random ones at densities from 10% to
// 95% (minterms drawn from a seeded std::mt19937), and f = a', which stops at the first split.
//   qmc_primes_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "prime_implicants.h"

namespace {

constexpr int kVariables = 16;

// Each minterm in the function with probability `density`; compared on raw draws, so that the
// table is the same with every standard library.
std::vector<std::uint64_t> random_table(double density, unsigned seed)
{
    std::mt19937 rng(seed);
    const auto threshold = static_cast<std::uint64_t>(density * 4294967296.0);
    std::vector<std::uint64_t> words(truth_table_words(kVariables), 0);
    for (std::uint32_t m = 0; m < (std::uint32_t{1} << kVariables); ++m)
        if (rng() < threshold)
            words[m / 64] |= std::uint64_t{1} << (m % 64);
    return words;
}

// f = a': the lower half of the minterms.
std::vector<std::uint64_t> not_a_table()
{
    std::vector<std::uint64_t> words(truth_table_words(kVariables), 0);
    for (std::size_t w = 0; w < words.size() / 2; ++w)
        words[w] = ~std::uint64_t{0};
    return words;
}

void generate_primes(benchmark::State& state, const std::vector<std::uint64_t>& table)
{
    prime_stats stats;
    std::size_t primes = 0;
    for (auto _ : state) {
        const std::vector<cube> result = prime_implicants(kVariables, table, &stats);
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
    for (const int percent : {10, 30, 50, 70, 90, 95})
        benchmark::RegisterBenchmark(("random16/" + std::to_string(percent) + "%").c_str(),
                                     generate_primes, random_table(percent / 100.0, 1))
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("not_a16", generate_primes, not_a_table())
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
