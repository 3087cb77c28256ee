#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

#include "multi_output_covers.h"

// Policy: a term first feeds every output of its own that it covers care minterms of, which keeps
// the cover whole. Then, output by output and from the last chosen term back, a term stops
// feeding an output when the other terms that feed it cover every care minterm it covers there,
// unless it feeds that output alone: fewer connections, never fewer terms.
std::vector<multi_term> reduced_outputs(const multi_output_table& table,
                                        const std::vector<int>& chosen)
{
    const multi_output_function& function = table.function();
    std::vector<multi_term> terms;
    for (int r : chosen) {
        multi_term term = table.rows()[static_cast<std::size_t>(r)].term;
        std::uint64_t cared = 0;
        table.for_each_care_word(
            term, [&](int o, std::uint32_t, std::uint64_t) { cared |= std::uint64_t{1} << o; });
        term.outputs = cared;
        assert(term.outputs != 0);
        terms.push_back(term);
    }
    // How many terms feeding output o cover each of its minterms, for one output at a time.
    std::vector<std::uint16_t> feeding(std::size_t{1} << function.inputs);
    for (int o = 0; o < function.outputs; ++o) {
        const std::uint64_t bit = std::uint64_t{1} << o;
        std::fill(feeding.begin(), feeding.end(), 0);
        for (const multi_term& term : terms)
            if ((term.outputs & bit) != 0)
                term.product.for_each_minterm([&](std::uint16_t m) { ++feeding[m]; });
        for (auto t = terms.rbegin(); t != terms.rend(); ++t) {
            if ((t->outputs & bit) == 0 || t->outputs == bit)
                continue;
            const bool still_needed = t->product.any_minterm([&](std::uint16_t m) {
                return feeding[m] == 1 && table.care(o, m / 64u) >> (m % 64u) & 1u;
            });
            if (still_needed)
                continue;
            t->outputs &= ~bit;
            t->product.for_each_minterm([&](std::uint16_t m) { --feeding[m]; });
        }
    }
    return terms;
}
