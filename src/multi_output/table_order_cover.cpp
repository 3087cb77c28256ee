#include <algorithm>
#include <cassert>
#include <cstdint>

#include "multi_output_covers.h"

// Policy: essential rows first, then level by level from the largest merge count down, each time
// in table order, a row taken when it covers a care pair still uncovered: the classic cover's
// rule with (care minterm, output) pairs for minterms. Rows lie in increasing merge count, so a
// level is one run of rows.
std::vector<int> table_order_cover(const multi_output_table& table)
{
    const std::vector<prime_row>& rows = table.rows();
    const std::size_t words = table.function().words();
    std::vector<std::uint64_t> covered(table.function().on.size(), 0);
    std::vector<char> taken(rows.size(), 0);
    auto take_if_needed = [&](std::size_t r) {
        bool needed = false;
        table.for_each_care_word(rows[r].term, [&](int o, std::uint32_t w, std::uint64_t bits) {
            needed = needed || (bits & ~covered[static_cast<std::size_t>(o) * words + w]) != 0;
        });
        if (!needed)
            return;
        taken[r] = 1;
        table.for_each_care_word(rows[r].term, [&](int o, std::uint32_t w, std::uint64_t bits) {
            covered[static_cast<std::size_t>(o) * words + w] |= bits;
        });
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].essential)
            take_if_needed(r);
    std::size_t level_end = rows.size();
    while (level_end > 0) {
        std::size_t level_start = level_end;
        while (level_start > 0 && rows[level_start - 1].merges == rows[level_end - 1].merges)
            --level_start;
        for (std::size_t r = level_start; r < level_end; ++r)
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
