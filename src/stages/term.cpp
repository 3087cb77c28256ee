#include "term.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace {

term static_rows[kTableRows];
std::vector<term> heap_rows; // the table once it has outgrown the static rows
std::int64_t capacity = kTableRows;

} // namespace

term* tabela = static_rows;
std::int32_t minterms;
std::int32_t licznik;
std::int32_t variables;
std::int32_t proste;
std::int32_t sklejen;
std::int32_t listed_without_rows;
std::int32_t dont_cares_without_rows;

void term::binary_conversion()
{
    // Repeated halving of a non-negative value writes its binary digits; minterm values are
    // 0..65535, so each position is one bit of the value.
    assert(value >= 0 && value <= kMaxMinterm);
    for (int j = 0; j < kPositions; ++j)
        bits[j] = static_cast<position_value>((value >> j) & 1);
}

void term::count_ones()
{
    std::uint16_t sum = 0;
    for (auto position : bits)
        sum = static_cast<std::uint16_t>(sum + position);
    ones = sum;
}

term prime_row(cube implicant)
{
    term row{};
    for (int p = 0; p < kPositions; ++p) {
        const std::uint32_t bit = 1u << p;
        row.bits[p] = (implicant.dash & bit) != 0
                          ? kEliminated
                          : static_cast<position_value>((implicant.val & bit) != 0);
    }
    row.merges = static_cast<std::uint16_t>(cube::bit_count(implicant.dash));
    row.ones = static_cast<std::uint16_t>(cube::bit_count(implicant.val | implicant.dash));
    row.is_prime = 1;
    return row;
}

bool covers(const term& t, const position_value (&positions)[kPositions])
{
    for (int m = 0; m < variables; ++m)
        if (t.bits[m] != kEliminated && t.bits[m] != positions[m])
            return false;
    return true;
}

void reserve_table_rows(std::int64_t rows)
{
    if (rows <= capacity)
        return;
    // At least doubling, so that growing row by row costs a constant per row.
    std::vector<term> bigger(static_cast<std::size_t>(std::max(rows, 2 * capacity)), term{});
    std::copy(tabela, tabela + licznik, bigger.begin());
    heap_rows.swap(bigger);
    tabela = heap_rows.data();
    capacity = static_cast<std::int64_t>(heap_rows.size());
}

void reset_term_table()
{
    // Rows from `licznik` on were never written, so only the filled ones need clearing.
    if (tabela == static_rows)
        std::memset(static_cast<void*>(tabela), 0,
                    sizeof(term) * static_cast<std::size_t>(licznik));
    heap_rows = {};
    tabela = static_rows;
    capacity = kTableRows;
    minterms = licznik = variables = proste = sklejen = 0;
    listed_without_rows = dont_cares_without_rows = 0;
}
