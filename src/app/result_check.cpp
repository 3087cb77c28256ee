#include "result_check.h"

#include <algorithm>
#include <bit>
#include <cassert>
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

// Output by output, from the function as read and the chosen terms alone.
void verify_multi_output_result(const multi_output_function& function,
                                const std::vector<multi_term>& terms,
                                const std::vector<output_form>& forms)
{
    assert(forms.size() == static_cast<std::size_t>(function.outputs));
    const std::size_t words = function.words();
    std::vector<std::uint64_t> covered(words);
    for (int o = 0; o < function.outputs; ++o) {
        std::fill(covered.begin(), covered.end(), 0);
        for (const multi_term& term : terms)
            if ((term.outputs >> o & 1u) != 0)
                term.product.for_each_word(
                    [&](std::uint32_t w, std::uint64_t bits) { covered[w] |= bits; });
        const bool sums = forms[static_cast<std::size_t>(o)] == output_form::product_of_sums;
        for (std::size_t w = 0; w < words; ++w) {
            const std::size_t at = static_cast<std::size_t>(o) * words + w;
            const std::uint64_t on = function.on[at];
            const std::uint64_t off =
                ~(on | function.dont_care[at]) & minterms_in_word(w, function.inputs);
            // What the terms must cover, and what they must leave alone.
            const std::uint64_t must = sums ? off : on;
            const std::uint64_t must_not = sums ? on : off;
            const std::uint64_t wrong = (must & ~covered[w]) | (must_not & covered[w]);
            if (wrong == 0)
                continue;
            const std::uint64_t first = wrong & (~wrong + 1);
            const std::string minterm =
                std::to_string(w * 64 + static_cast<std::size_t>(std::countr_zero(first)));
            const std::string output = " of output " + std::to_string(o + 1);
            if ((on & first) != 0)
                internal_error(std::string(sums ? "a sum term excludes" : "no term covers") +
                               " care minterm " + minterm + output);
            internal_error(std::string(sums ? "no sum term excludes" : "a term covers") +
                           " minterm " + minterm + output + ", which the input leaves OFF");
        }
    }
}
