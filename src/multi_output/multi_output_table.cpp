#include "multi_output_table.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <span>

#include "classic_order.h"
#include "held_words.h"
#include "multi_output_primes.h"

namespace {

// The tables the prime generator reads: each output's ON-set united with its don't-cares.
std::vector<std::uint64_t> on_or_dont_care(const multi_output_function& function)
{
    std::vector<std::uint64_t> tables(function.on.size());
    for (std::size_t w = 0; w < tables.size(); ++w)
        tables[w] = function.on[w] | function.dont_care[w];
    return tables;
}

} // namespace

// Without input rows the classic order is that of the listed minterms' values.
multi_output_table::multi_output_table(const multi_output_function& function) : function_(function)
{
    assert(function.on.size() == function.words() * static_cast<std::size_t>(function.outputs));
    const std::vector<std::uint64_t> tables = on_or_dont_care(function);
    struct keyed_row {
        prime_row row;
        std::uint64_t key; // merge count, then the classic order within it
    };
    std::vector<keyed_row> keyed;
    for (const multi_term& prime :
         multi_output_primes(function.inputs, function.outputs, std::span(tables))) {
        const int merges = cube::bit_count(prime.product.dash);
        keyed.push_back(
            {prime_row{prime, merges},
             std::uint64_t(merges) << 48 | classic_order::value_order_key(prime.product)});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const keyed_row& a, const keyed_row& b) { return a.key < b.key; });
    rows_.reserve(keyed.size());
    for (const keyed_row& k : keyed)
        rows_.push_back(k.row);
    mark_essentials();
}

bool multi_output_table::covers_care(const multi_term& term) const
{
    for (std::uint64_t outputs = term.outputs; outputs != 0; outputs &= outputs - 1) {
        const int o = std::countr_zero(outputs);
        if (term.product.any_word(
                [&](std::uint32_t w, std::uint64_t bits) { return (bits & care(o, w)) != 0; }))
            return true;
    }
    return false;
}

// A row is essential when it alone covers some care pair: the rows first mark, per output, the
// minterms they cover once and twice; a row covering a care minterm of one of its outputs that
// only one row covers there is that row. Only words that hold care minterms are visited, and a
// word leaves that set once its care minterms are covered twice, as more rows cannot make one of
// them sole: the rows go from the largest term down, which covers most words twice soonest (pdc's
// product of sums: 626235 primes, all but a few of its 841882 care pairs covered twice). The second
// pass visits only words that hold a sole care minterm.
void multi_output_table::mark_essentials()
{
    const std::size_t words = function_.words();
    struct coverage {
        std::uint64_t once = 0, twice = 0; // together: one cache line a word
    };
    std::vector<coverage> covered(function_.on.size());
    std::vector<std::vector<std::uint64_t>> open_words = held_words(function_.on, words);
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        const cube product = row->term.product;
        const std::uint64_t bits = product.bits_in_word(std::uint32_t{product.val} >> 6u);
        for (std::uint64_t outputs = row->term.outputs; outputs != 0; outputs &= outputs - 1) {
            const auto o = static_cast<std::size_t>(std::countr_zero(outputs));
            std::vector<std::uint64_t>& open = open_words[o];
            for_each_held_word(product, open, [&](std::uint32_t w) {
                coverage& c = covered[o * words + w];
                c.twice |= c.once & bits;
                c.once |= bits;
                if ((function_.on[o * words + w] & ~c.twice) == 0)
                    open[w / 64] &= ~(std::uint64_t{1} << (w % 64));
            });
        }
    }
    std::vector<std::uint64_t> sole_care(covered.size());
    for (std::size_t w = 0; w < covered.size(); ++w)
        sole_care[w] = covered[w].once & ~covered[w].twice & function_.on[w];
    const std::vector<std::vector<std::uint64_t>> sole_words = held_words(sole_care, words);
    for (prime_row& row : rows_) {
        const cube product = row.term.product;
        const std::uint64_t bits = product.bits_in_word(std::uint32_t{product.val} >> 6u);
        for (std::uint64_t outputs = row.term.outputs; outputs != 0 && !row.essential;
             outputs &= outputs - 1) {
            const auto o = static_cast<std::size_t>(std::countr_zero(outputs));
            row.essential = any_held_word(product, sole_words[o], [&](std::uint32_t w) {
                return (sole_care[o * words + w] & bits) != 0;
            });
        }
        essentials_ += row.essential ? 1 : 0;
    }
}
