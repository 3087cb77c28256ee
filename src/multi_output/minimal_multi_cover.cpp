#include <algorithm>
#include <bit>
#include <cassert>
#include <compare>
#include <map>
#include <cstdint>

#include "minimal_cover.h"
#include "multi_output_covers.h"

namespace {

// Covers compared by rows first, then by literals.
struct cover_size {
    long long rows = 0;
    long long literals = 0;
    auto operator<=>(const cover_size&) const = default;
};

cover_size size_of(const multi_output_table& table, const std::vector<int>& chosen)
{
    cover_size size;
    for (int r : chosen) {
        ++size.rows;
        size.literals += table.rows()[static_cast<std::size_t>(r)].term.product.literals(
            table.function().inputs);
    }
    return size;
}

// Renumbers the columns so that columns covered by the same rows become one, keeping the first
// of each, and returns how many are left. A set of rows covers one such column exactly when it
// covers all of them; outputs that share minterms and primes give many such columns, which would
// cost the search its first reduction.
int distinct_columns(std::vector<std::vector<int>>& row_columns, int columns)
{
    std::vector<std::vector<int>> column_rows(static_cast<std::size_t>(columns));
    for (std::size_t r = 0; r < row_columns.size(); ++r)
        for (int c : row_columns[r])
            column_rows[static_cast<std::size_t>(c)].push_back(static_cast<int>(r));
    std::map<std::vector<int>, int> number_of;
    std::vector<int> renumbered(static_cast<std::size_t>(columns), -1);
    for (std::size_t c = 0; c < column_rows.size(); ++c) {
        const auto [at, fresh] =
            number_of.try_emplace(std::move(column_rows[c]), static_cast<int>(number_of.size()));
        if (fresh)
            renumbered[c] = at->second;
    }
    for (std::vector<int>& row : row_columns) {
        std::size_t kept = 0;
        for (const int c : row)
            if (renumbered[static_cast<std::size_t>(c)] >= 0)
                row[kept++] = renumbered[static_cast<std::size_t>(c)];
        row.resize(kept);
    }
    return static_cast<int>(number_of.size());
}

long long entries_of(const std::vector<std::vector<int>>& row_columns)
{
    long long entries = 0;
    for (const std::vector<int>& row : row_columns)
        entries += static_cast<long long>(row.size());
    return entries;
}

// Tables of more entries than this get a budget larger in proportion.
constexpr long long kEntriesOfOneBudget = 1'000'000;

// The search's budget grows with the table past kEntriesOfOneBudget entries: the first reduction
// of a large multi-output table (tens of thousands of primes, most covering few pairs) costs in
// proportion to its entries, and at the fixed budget it would spend what the search needs
// (misex3c, 3.3 million entries: 204 terms at the fixed budget, 190 and a bound of 190 with the
// growth, in 0.7 s).
minimal_cover_params scaled(minimal_cover_params params, long long entries)
{
    if (entries > kEntriesOfOneBudget)
        params.work_budget = params.work_budget / kEntriesOfOneBudget * entries;
    return params;
}

} // namespace

// A cover of essential rows alone needs no search. Columns: the care pairs, output by output, each
// output's care minterms in increasing order, so that a row's columns come out ascending when its
// outputs are visited in increasing order and its words are sorted. A column's number is its
// output's first column plus the care minterms of that output below it, counted a word at a time.
searched_cover minimal_multi_cover(const multi_output_table& table,
                                   const std::vector<int>& table_order,
                                   const minimal_cover_params& params)
{
    // A cover of essential rows alone is the only one: each must be in every cover.
    if (std::all_of(table_order.begin(), table_order.end(),
                    [&](int r) { return table.rows()[static_cast<std::size_t>(r)].essential; }))
        return {table_order, true, static_cast<int>(table_order.size())};
    const multi_output_function& function = table.function();
    const std::size_t words = function.words();
    std::vector<int> columns_before(function.on.size() + 1, 0); // per (output, word)
    for (std::size_t w = 0; w < function.on.size(); ++w)
        columns_before[w + 1] = columns_before[w] + std::popcount(function.on[w]);
    std::vector<std::vector<int>> row_columns;
    std::vector<int> literals;
    for (const prime_row& row : table.rows()) {
        std::vector<std::pair<std::uint32_t, std::uint64_t>> row_words;
        std::vector<int> columns;
        for (std::uint64_t outputs = row.term.outputs; outputs != 0; outputs &= outputs - 1) {
            const int o = std::countr_zero(outputs);
            row_words.clear();
            row.term.product.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
                if (const std::uint64_t cared = bits & table.care(o, w); cared != 0)
                    row_words.emplace_back(w, cared);
            });
            std::sort(row_words.begin(), row_words.end());
            for (const auto& [w, bits] : row_words) {
                const std::size_t at = static_cast<std::size_t>(o) * words + w;
                const std::uint64_t on = function.on[at];
                for (std::uint64_t left = bits; left != 0; left &= left - 1) {
                    const std::uint64_t below = (left & (~left + 1)) - 1;
                    columns.push_back(columns_before[at] + std::popcount(on & below));
                }
            }
        }
        assert(std::is_sorted(columns.begin(), columns.end()));
        literals.push_back(row.term.product.literals(function.inputs));
        row_columns.push_back(std::move(columns));
    }
    const int columns = distinct_columns(row_columns, columns_before.back());
    const minimal_cover_params budgeted = scaled(params, entries_of(row_columns));
    const minimal_cover_result result =
        minimal_table_cover(std::move(row_columns), std::move(literals), columns, budgeted);
    const cover_size by_rule = size_of(table, table_order);
    if (by_rule < size_of(table, result.chosen)) {
        assert(!result.proven_minimal && result.terms_lower_bound <= by_rule.rows);
        return {table_order, false, result.terms_lower_bound};
    }
    return {result.chosen, result.proven_minimal, result.terms_lower_bound};
}
