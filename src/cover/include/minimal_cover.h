// Minimum cover selection for the Quine-McCluskey prime implicant table.
#pragma once

#include <cstdint>
#include <vector>

#include "cube.h"
#include "minimal_cover_params.h"

struct minimal_cover_result {
    std::vector<int> chosen;   // indices into `primes`, increasing
    bool proven_minimal;       // true when the exact search finished within budget
    bool terms_proven_minimal; // the number of terms is proven minimal (implied by proven_minimal);
                               // when only this holds, fewer literals may exist at that size
    int terms_lower_bound; // no cover of `care` by `primes` has fewer terms; equals chosen.size()
                           // exactly when terms_proven_minimal
};

// Optional figures about one call, for measurement tools.
struct minimal_cover_stats {
    int unique_primes = 0;     // primes after removing exact duplicates and don't-care-only terms
    int essential = 0;         // terms fixed by the reduction (essential at some round)
    int core_rows = 0;         // primes left in the cyclic core
    int core_columns = 0;      // care minterms left in the cyclic core
    int components = 0;        // independent parts of the core
    int largest_component = 0; // columns of the largest part
    int proven_components = 0; // parts solved exactly
    int heuristic_terms = 0;   // terms after greedy + redundancy removal, before improvement
    int lower_bound = 0;       // the result's terms_lower_bound
    int relaxation_cuts = 0;   // odd-set cuts added to the linear relaxations
    long long relaxation_work = 0; // units the relaxations spent, and then their fixing
    long long fixing_work = 0;
    long long second_run_work = 0;    // units the second runs of the heuristic spent
    long long consensus_work = 0;     // units the consensus re-solves spent
    long long branching_work = 0;     // units the branch and bound over the relaxation spent
    long long neighbourhood_work = 0; // units the neighbourhood re-solves spent
    long long reduce_expand_work = 0; // units the reduce and expand rounds spent
    long long work_used = 0;          // budget units spent
};

// Chooses a subset of `primes` covering every minterm in `care` with the fewest terms and, among
// those, the fewest literals (variables - popcount(dash) per term).
// primes: the prime implicants in table order (may contain exact duplicates; the earliest is used).
// care: the distinct care minterms; each must be covered by at least one prime, or
//   std::invalid_argument is thrown naming the first one that is not.
// params: the search's tuning numbers (minimal_cover_params.h); the result is a valid cover
//   whatever they are.
// params.work_budget: deterministic limit on search work across the whole call, to which each large
//   part (minimal_cover_params::large_part_columns) adds the work of the steps that run on top of
//   it (the Lagrangian heuristic's extensions and second run, the consensus and neighbourhood
//   re-solves, the relaxation of parts too large for the exact search); when it runs out the best
//   cover found so far is returned with proven_minimal false. One unit is roughly one elementary
//   step (a list entry visited). The coverage lists and the greedy cover of every part are built
//   whatever the budget, so that a cover exists even at a budget of 0; the first reduction stops
//   early once the budget is spent (the table is then less reduced, the cover still valid). The
//   result depends only on the inputs, never on the clock.
minimal_cover_result minimal_cover(const std::vector<cube>& primes,
                                   const std::vector<std::uint16_t>& care, int variables,
                                   const minimal_cover_params& params = {},
                                   minimal_cover_stats* stats = nullptr);

// The same search over a covering table given by its rows, for tables whose columns are not the
// minterms of one function (the (minterm, output) pairs of a function of several outputs): row r
// covers the columns row_columns[r], ascending, each in 0..columns - 1, and costs row_literals[r]
// among covers of equal size. Rows are in table order and distinct; one that covers nothing is
// never chosen. `chosen` holds row indices; std::invalid_argument names a column no row covers.
minimal_cover_result minimal_table_cover(std::vector<std::vector<int>> row_columns,
                                         std::vector<int> row_literals, int columns,
                                         const minimal_cover_params& params = {},
                                         minimal_cover_stats* stats = nullptr);
