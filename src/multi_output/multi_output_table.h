// Internal to the multi-output minimisation (multi_output.h is the public interface): the prime
// rows in table order, and the care pairs of each.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "multi_output.h"

struct prime_row {
    multi_term term; // the prime and every output it is an implicant of
    int merges;      // eliminated positions
    bool essential = false;
};

// The table of a function: every multi-output prime as a row, by increasing merge count and within
// one in classic table order, and which rows are essential.
class multi_output_table {
public:
    explicit multi_output_table(const multi_output_function& function);

    const multi_output_function& function() const { return function_; }
    const std::vector<prime_row>& rows() const { return rows_; }
    int essentials() const { return essentials_; }

    // The care minterms of output o in word w, as bits.
    std::uint64_t care(int o, std::uint32_t w) const
    {
        return function_.on[static_cast<std::size_t>(o) * function_.words() + w];
    }
    // Calls visit(o, w, bits) for every output o of `term`, ascending, and every word w of its
    // cube where it covers care minterms of o, `bits` those minterms.
    template <class Visit>
    void for_each_care_word(const multi_term& term, Visit visit) const
    {
        for (std::uint64_t outputs = term.outputs; outputs != 0; outputs &= outputs - 1) {
            const int o = std::countr_zero(outputs);
            term.product.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
                if (const std::uint64_t cared = bits & care(o, w); cared != 0)
                    visit(o, w, cared);
            });
        }
    }
    // True when `term` covers some care minterm of one of its outputs.
    bool covers_care(const multi_term& term) const;

private:
    void mark_essentials();

    const multi_output_function& function_;
    std::vector<prime_row> rows_;
    int essentials_ = 0;
};
