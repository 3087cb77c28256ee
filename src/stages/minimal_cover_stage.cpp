#include "minimal_cover_stage.h"

#include <algorithm>
#include <cassert>
#include <compare>
#include <iostream>
#include <vector>

#include "minimal_cover.h"
#include "listed_function.h"
#include "minimisation.h"
#include "term.h"

namespace {

int last_lower_bound = 0;

// The size of a cover: covers are compared by terms first, then by literals.
struct cover_cost {
    long long terms = 0;
    long long literals = 0;
    auto operator<=>(const cover_cost&) const = default;
};

cover_cost size_of_chosen_rows()
{
    cover_cost size;
    for (int r = 0; r < licznik; ++r) {
        if (!tabela[r].in_cover)
            continue;
        ++size.terms;
        size.literals += variables - tabela[r].merges;
    }
    return size;
}

// Every cover holds the essential rows, so a default cover of essential rows alone is the one
// minimum, in terms and literals: the search could only find it again.
bool only_essential_rows_chosen()
{
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].in_cover && !tabela[r].is_essential)
            return false;
    return true;
}

} // namespace

cover_search_input cover_search_input_of_table()
{
    cover_search_input in;
    for (int r = 0; r < licznik; ++r) {
        if (tabela[r].is_prime != 1 || tabela[r].dc != 0)
            continue;
        in.primes.push_back(masks_of(tabela[r]));
        in.rows.push_back(r);
    }
    for (std::uint32_t m = 0; m < (1u << variables); ++m)
        if (has_minterm(care_minterms, m))
            in.care.push_back(static_cast<std::uint16_t>(m));
    return in;
}

// The candidates are the rows the greedy cover may take: prime and not don't-care. When the
// search ends unproven with a cover larger than the greedy one, the greedy one is kept, so the
// result is never worse than the default cover; a greedy cover of essential rows alone needs no
// search.
bool pokrycie_minimalne(const minimal_cover_params& params)
{
    std::cout << "Pokrycie:)\n";
    last_lower_bound = 0;
    choose_table_order_cover();
    const cover_cost greedy = size_of_chosen_rows();
    if (only_essential_rows_chosen()) {
        last_lower_bound = static_cast<int>(greedy.terms);
        return true;
    }

    const cover_search_input in = cover_search_input_of_table();
    const minimal_cover_result result = minimal_cover(in.primes, in.care, variables, params);
    cover_cost found;
    for (int chosen : result.chosen) {
        ++found.terms;
        found.literals += variables - tabela[in.rows[chosen]].merges;
    }
    last_lower_bound = result.terms_lower_bound;
    if (greedy < found) {
        assert(!result.proven_minimal);
        assert(result.terms_lower_bound <= greedy.terms);
        return false;
    }
    assert(result.terms_lower_bound <= found.terms);
    for (int r = 0; r < licznik; ++r)
        tabela[r].in_cover = 0;
    for (int chosen : result.chosen)
        tabela[in.rows[chosen]].in_cover = 1;
    return result.proven_minimal;
}

int minimal_cover_lower_bound() { return last_lower_bound; }
