// In-process timings of the minimisation stages, fast and straightforward, and of the cover check
// alone, on input files:
//   qmc_minimisation_bench [benchmark options] FILE...
// The straightforward stages run only on files of at most 2000 lines (they are quadratic).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "in_process_run.h"
#include "reference_minimisation.h"
#include "result_check.h"
#include "term.h"

namespace {

void run_minimisation(benchmark::State& state, const std::string& contents, bool reference)
{
    const stage_table stages = reference ? reference_stages() : fast_stages();
    for (auto _ : state)
        benchmark::DoNotOptimize(run_stages(contents, stages));
    state.counters["rows"] = licznik;
    state.counters["primes"] = proste;
}

// The check made before writing, on the cover the fast stages chose.
void check_cover_once_chosen(benchmark::State& state, const std::string& contents)
{
    run_stages(contents);
    for (auto _ : state)
        verify_result();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int k = 1; k < argc; ++k) {
        std::ifstream in(argv[k], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string contents = text.str();
        const std::string name = argv[k];
        benchmark::RegisterBenchmark(("fast/" + name).c_str(), run_minimisation, contents, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cover_check/" + name).c_str(), check_cover_once_chosen,
                                     contents)
            ->Unit(benchmark::kMillisecond);
        if (std::count(contents.begin(), contents.end(), '\n') <= 2000)
            benchmark::RegisterBenchmark(("reference/" + name).c_str(), run_minimisation, contents,
                                         true)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
