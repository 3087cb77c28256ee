#include "result_check.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "listed_function.h"
#include "run_error.h"
#include "term.h"

namespace {

[[noreturn]] void internal_error(const std::string& what)
{
    throw run_error("internal error: " + what, 2);
}

} // namespace

// Works from the function as the input listed it and the positions of the chosen rows alone, not
// from the stages' own bookkeeping, so that a fault in the stages cannot hide itself.
void verify_result()
{
    static minterm_set on; // covered by a chosen term
    const std::uint32_t inputs = 1u << variables;
    const std::size_t words = minterm_words();
    std::memset(on, 0, sizeof(std::uint64_t) * words);
    const minterm_set& care = care_minterms;
    const minterm_set& listed = listed_minterms;

    for (int t = 0; t < licznik; ++t) {
        if (tabela[t].in_cover != 1)
            continue;
        // Positions from `variables` up are left out: the sets hold only the 2^variables inputs.
        const cube masks = masks_of(tabela[t]);
        const auto below_variables = static_cast<std::uint16_t>(inputs - 1);
        const cube chosen{static_cast<std::uint16_t>(masks.dash & below_variables),
                          static_cast<std::uint16_t>(masks.val & below_variables)};
        chosen.for_each_word([](std::uint32_t w, std::uint64_t bits) { on[w] |= bits; });
    }

    // The first minterm, in increasing order, that is wrong either way.
    for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t left_uncovered = care[w] & ~on[w];
        const std::uint64_t not_listed = on[w] & ~listed[w];
        if ((left_uncovered | not_listed) == 0)
            continue;
        const std::uint64_t first =
            (left_uncovered | not_listed) & (~(left_uncovered | not_listed) + 1);
        const std::uint32_t m = static_cast<std::uint32_t>(w * 64) +
                                static_cast<std::uint32_t>(std::countr_zero(first));
        if (left_uncovered & first)
            internal_error("the chosen terms leave care minterm " + std::to_string(m) +
                           " uncovered");
        internal_error("the chosen terms cover minterm " + std::to_string(m) +
                       ", which the input does not list");
    }
}
