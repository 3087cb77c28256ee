// Minimising a function of several outputs as one, with product terms shared between outputs: the
// prime implicants of all outputs together, a covering table whose columns are the (care minterm,
// output) pairs, and either the classic table-order cover over it or the minimal one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "minimal_cover_params.h"
#include "multi_term.h"

// A function of `inputs` (0..16) inputs and `outputs` (1..kMaxOutputs) outputs: for each output its
// ON-set and its don't-cares, disjoint, one bit per minterm, words() words each, output o's at
// o * words(); bits from 2^inputs on are 0.
struct multi_output_function {
    int inputs = 0;
    int outputs = 1;
    std::vector<std::uint64_t> on;
    std::vector<std::uint64_t> dont_care;
    std::size_t words() const { return ((std::size_t{1} << inputs) + 63) / 64; }
};

// The function whose ON-set is each output's OFF-set, with the same don't-cares: its sum of
// products is the original's product of sums by De Morgan.
multi_output_function complement(const multi_output_function& function);

enum class cover_rule { table_order, minimal };

// The minimal cover's tuning numbers over the solver's own.
struct multi_output_params {
    minimal_cover_params cover;                  // the solver's (minimal_cover_params.h)
    long long whole_table_work = 100'000'000;    // the search's budget on a table searched whole...
    long long reduction_work_per_entry = 1000;   // ...its first reduction's, apart, per entry
    long long work_per_core_entry = 260;         // ...and at least this per entry it leaves
    bool second_run = false;                     // ...with the solver's second run on large parts
    long long entries_of_one_budget = 1'000'000; // larger parts get a budget larger in proportion
    long long most_entries_whole = 16'000'000;   // larger tables are searched a part at a time
    int columns_per_round = 4096;                // pairs a part grows by at each round
    long long pairs_completed_greedily = 256;    // fewer pairs left uncovered: completed greedily
    int most_rounds = 8;                         // after the last round, completed greedily too
    long long pooled_work_budget = 26'000'000;   // the search again over every round's rows
};

// What a minimisation found, for the report and the output.
struct multi_output_result {
    int largest_merge_count = 0; // eliminated positions of the largest prime
    int primes = 0;              // every prime, those that cover only don't-cares too
    int essentials = 0;          // primes alone in covering some care pair
    // The chosen terms in table order, each feeding the outputs of its own that it covers care
    // minterms of, fewer where the other chosen terms cover those for an output it keeps another.
    std::vector<multi_term> chosen;
    bool proven_minimal = false; // minimal cover only: the search finished
    int lower_bound = 0;         // minimal cover only: no cover has fewer distinct terms
};

// Minimises `function`. Table order: the primes by increasing merge count (eliminated positions),
// within a count in the order the classic merge of the listed minterms would build them. The
// table-order cover takes first every essential prime that covers a care pair still uncovered,
// then, from the largest merge count down, every prime that does. The minimal cover gives the
// fewest distinct terms, then the fewest literals, that the search finds within its budget, and
// never more than the table-order cover.
multi_output_result minimise(const multi_output_function& function, cover_rule cover,
                             const multi_output_params& params = {});
