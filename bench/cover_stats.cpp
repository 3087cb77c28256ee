// The minimal cover's own figures on input files, in-process:
//   qmc_cover_stats [BUDGET] FILE...
// For each file: the covering table before and after reduction, the cover's terms and literals, the
// lower bound, whether terms / terms and literals are proven minimal, the work spent and the time
// of the minimal_cover call alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "in_process_run.h"
#include "minimal_cover.h"
#include "minimal_cover_stage.h"
#include "term.h"

int main(int argc, char** argv)
{
    long long budget = minimal_cover_default_budget;
    int first = 1;
    if (argc > 1 && std::string(argv[1]).find_first_not_of("0123456789") == std::string::npos) {
        budget = std::atoll(argv[1]);
        first = 2;
    }
    std::printf("file primes essential core_rows core_cols parts largest terms literals bound "
                "terms_proven proven work cuts lp_work fixing_work second_work consensus_work "
                "branching_work neighbourhood_work reduce_expand_work ms\n");
    for (int k = first; k < argc; ++k) {
        std::ifstream in(argv[k], std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        run_stages(text.str());
        const cover_search_input table = cover_search_input_of_table();
        minimal_cover_stats st;
        const auto start = std::chrono::steady_clock::now();
        const minimal_cover_result res =
            minimal_cover(table.primes, table.care, variables, {.work_budget = budget}, &st);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        long long lits = 0;
        for (int i : res.chosen)
            lits += table.primes[static_cast<std::size_t>(i)].literals(variables);
        std::string name = argv[k];
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%s %d %d %d %d %d %d %zu %lld %d %d %d %lld %d %lld %lld %lld %lld %lld %lld "
                    "%lld %.1f\n",
                    name.c_str(), st.unique_primes, st.essential, st.core_rows, st.core_columns,
                    st.components, st.largest_component, res.chosen.size(), lits,
                    res.terms_lower_bound, res.terms_proven_minimal ? 1 : 0,
                    res.proven_minimal ? 1 : 0, st.work_used, st.relaxation_cuts,
                    st.relaxation_work, st.fixing_work, st.second_run_work, st.consensus_work,
                    st.branching_work, st.neighbourhood_work, st.reduce_expand_work, ms);
        std::fflush(stdout);
    }
    return 0;
}
