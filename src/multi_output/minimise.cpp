/*
 * Minimises a multi-output function by building its table of primes, taking the table-order cover,
 * letting a search better it on request, then trimming the outputs each term feeds.
 */
#include <cassert>

#include "multi_output.h"
#include "multi_output_covers.h"
#include "multi_output_table.h"

multi_output_function complement(const multi_output_function& function)
{
    // The copy keeps the don't-cares, so they stay free in the complement too.
    multi_output_function off = function;
    const std::size_t words = function.words();
    // The inversion also sets bits past the last minterm (3 inputs use 8 of 64), so each word is
    // masked.
    for (std::size_t w = 0; w < off.on.size(); ++w)
        off.on[w] = ~(function.on[w] | function.dont_care[w]) &
                    minterms_in_word(w % words, function.inputs);
    return off;
}

multi_output_result minimise(const multi_output_function& function, cover_rule cover,
                             const multi_output_params& params)
{
    const multi_output_table table(function);
    multi_output_result result;
    for (const prime_row& row : table.rows())
        result.largest_merge_count = std::max(result.largest_merge_count, row.merges);
    result.primes = static_cast<int>(table.rows().size());
    result.essentials = table.essentials();
    std::vector<int> chosen = table_order_cover(table);
    // Under any other rule the proof flag and bound keep their initial values.
    if (cover == cover_rule::minimal) {
        const searched_cover searched = minimal_multi_cover(table, chosen, params);
        chosen = searched.rows;
        result.proven_minimal = searched.proven_minimal;
        result.lower_bound = searched.lower_bound;
    }
    // Runs last, since an output can be dropped only where other rows of the final cover hold its
    // minterms.
    result.chosen = reduced_outputs(table, chosen);
    return result;
}
