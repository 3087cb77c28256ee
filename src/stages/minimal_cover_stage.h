// The minimal cover as a stage over the term table, in place of the greedy one.
#pragma once

#include <cstdint>
#include <vector>

#include "minimal_cover.h"

// The search's view of the term table: the candidate rows (prime and not don't-care) as cubes in
// table order, the row of each, and the distinct care minterms in increasing order.
struct cover_search_input {
    std::vector<cube> primes;
    std::vector<int> rows; // primes[k] is row rows[k] of `tabela`
    std::vector<std::uint16_t> care;
};
cover_search_input cover_search_input_of_table();

// Chooses, from the prime rows, a cover of the care minterms with the fewest terms (then the
// fewest literals) that the search can find and sets `in_cover` on those rows. Prints the cover
// heading like the greedy stage. Returns true when the cover is proven minimal. The program runs
// it with the default `params`; tests and measurements may pass others (a smaller budget, say).
bool pokrycie_minimalne(const minimal_cover_params& params = {});

// The lower bound on the number of terms found by the last pokrycie_minimalne: no sum of products
// of the function has fewer terms. It equals the number of terms written exactly when that number
// is proven minimal (the literals need not be).
int minimal_cover_lower_bound();
