#include "prime_rows.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iostream>
#include <vector>

#include "classic_order.h"
#include "listed_function.h"
#include "prime_implicants.h"
#include "term.h"

namespace {

// The listed minterms as a truth table, one bit each, at least one word.
std::vector<std::uint64_t> listed_truth_table()
{
    return std::vector<std::uint64_t>(listed_minterms, listed_minterms + minterm_words());
}

// The row of a prime; one of a single minterm (no input rows stand for it) is a don't-care row
// where the minterm is one.
term row_of(cube implicant)
{
    term row = prime_row(implicant);
    row.dc = implicant.dash == 0 && !has_minterm(care_minterms, implicant.val);
    return row;
}

} // namespace

void undo_merge()
{
    std::fill(tabela + minterms, tabela + licznik, term{});
    licznik = minterms;
    for (int r = 0; r < minterms; ++r)
        tabela[r].is_prime = 1;
}

void append_prime_rows()
{
    assert(licznik == minterms);
    std::cout << "Sklejanie:)\n";
    const std::vector<std::uint64_t> listed = listed_truth_table();
    // The input rows' places; without input rows, the expanded list would hold one row per listed
    // minterm in increasing order, which the values' own order gives.
    std::vector<std::int32_t> first_row(minterms == 0 ? 0 : std::size_t{1} << variables, 0);
    for (int r = minterms - 1; r >= 0; --r)
        first_row[static_cast<std::size_t>(tabela[r].value)] = r;
    // An input row merges, and is no prime implicant, when a minterm one position away is listed.
    for (int r = 0; r < minterms; ++r)
        for (int q = 0; q < variables; ++q)
            if (has_minterm(listed_minterms,
                            static_cast<std::uint32_t>(tabela[r].value) ^ (1u << q)))
                tabela[r].is_prime = 0;

    struct prime_row {
        int merges;
        std::vector<std::int32_t> key;
        cube implicant;
    };
    const classic_order order(std::move(first_row));
    std::vector<prime_row> rows;
    // Input rows stand for the primes of one minterm, where there are input rows.
    for (const cube implicant : prime_implicants(variables, listed))
        if (implicant.dash != 0 || minterms == 0)
            rows.push_back({cube::bit_count(implicant.dash), order.key(implicant), implicant});
    std::sort(rows.begin(), rows.end(), [](const prime_row& a, const prime_row& b) {
        return a.merges != b.merges ? a.merges < b.merges : a.key < b.key;
    });
    reserve_table_rows(std::int64_t{licznik} + static_cast<std::int64_t>(rows.size()));
    for (const prime_row& row : rows)
        tabela[licznik++] = row_of(row.implicant);
}
