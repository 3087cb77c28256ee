#include "term.h"

#include <cassert>
#include <cstring>

term tabela[kTableRows];
std::int32_t minterms;
std::int32_t licznik;
std::int32_t variables;
std::int32_t proste;
std::int32_t sklejen;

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

bool covers(const term& t, const position_value (&positions)[kPositions])
{
    for (int m = 0; m < variables; ++m)
        if (t.bits[m] != kEliminated && t.bits[m] != positions[m])
            return false;
    return true;
}

void reset_term_table()
{
    // Rows from `licznik` on were never written, so only the filled ones need clearing.
    std::memset(static_cast<void*>(tabela), 0, sizeof(term) * static_cast<std::size_t>(licznik));
    minterms = licznik = variables = proste = sklejen = 0;
}
