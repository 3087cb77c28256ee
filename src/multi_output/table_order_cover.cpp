#include <algorithm>
#include <cassert>
#include <cstdint>

#include "multi_output_covers.h"

// Policy: essential rows first, then level by level from the largest merge count down, each time
// in table order, a row taken when it covers a care pair still uncovered: the classic cover's
// rule with (care minterm, output) pairs for minterms. Rows lie in increasing merge count, so a
// level is one run of rows. A row's test stops at its first uncovered pair, and the scan at the
// last pair covered: the rows after it take nothing (misex3c: 446 of 61011 rows taken).
std::vector<int> table_order_cover(const multi_output_table& table)
{
    const std::vector<prime_row>& rows = table.rows();
    const std::size_t words = table.function().words();
    std::vector<std::uint64_t> covered(table.function().on.size(), 0);
    long long uncovered = 0;
    for (const std::uint64_t care : table.function().on)
        uncovered += cube::word_bit_count(care);
    std::vector<char> taken(rows.size(), 0);
    auto take_if_needed = [&](std::size_t r) {
        const multi_term& term = rows[r].term;
        bool needed = false;
        for (std::uint64_t outputs = term.outputs; outputs != 0 && !needed;
             outputs &= outputs - 1) {
            const std::size_t first = static_cast<std::size_t>(std::countr_zero(outputs)) * words;
            needed = term.product.any_word([&](std::uint32_t w, std::uint64_t bits) {
                return (bits & table.function().on[first + w] & ~covered[first + w]) != 0;
            });
        }
        if (!needed)
            return;
        taken[r] = 1;
        table.for_each_care_word(term, [&](int o, std::uint32_t w, std::uint64_t bits) {
            std::uint64_t& done = covered[static_cast<std::size_t>(o) * words + w];
            uncovered -= cube::word_bit_count(bits & ~done);
            done |= bits;
        });
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].essential)
            take_if_needed(r);
    std::size_t level_end = rows.size();
    while (level_end > 0 && uncovered > 0) {
        std::size_t level_start = level_end;
        while (level_start > 0 && rows[level_start - 1].merges == rows[level_end - 1].merges)
            --level_start;
        for (std::size_t r = level_start; r < level_end && uncovered > 0; ++r)
            if (taken[r] == 0)
                take_if_needed(r);
        level_end = level_start;
    }
    std::vector<int> chosen;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (taken[r] != 0)
            chosen.push_back(static_cast<int>(r));
    for (std::size_t w = 0; w < covered.size(); ++w)
        assert((table.function().on[w] & ~covered[w]) == 0);
    return chosen;
}
