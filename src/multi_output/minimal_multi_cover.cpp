#include <algorithm>
#include <bit>
#include <cassert>
#include <compare>
#include <cstdint>
#include <span>
#include <utility>

#include "held_words.h"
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

// cube::word_bit_count rather than std::popcount, a library call where the target has no
// population count instruction: this runs once per table entry.
int bit_count(std::uint64_t x) { return cube::word_bit_count(x); }

// FNV-1a over a list of ints.
std::uint64_t hash_of(std::span<const int> list)
{
    std::uint64_t hash = 0x9e3779b97f4a7c15u;
    for (const int x : list)
        hash = (hash ^ static_cast<std::uint64_t>(x)) * 0x100000001b3u;
    return hash;
}

// For each list, the first list equal to it (itself when none before is), found through an open
// addressing table of the first lists by hash, comparing whole only lists of equal hash: a product
// of sums' table has hundreds of thousands of columns, which a sort by hash took longer to order
// than to build.
template <class ListOf>
std::vector<int> first_equal(int count, ListOf list_of)
{
    const std::size_t slots = std::bit_ceil(2 * static_cast<std::size_t>(count) + 1);
    std::vector<int> first_in_slot(slots, -1);
    std::vector<std::uint64_t> hash_in_slot(slots, 0);
    std::vector<int> first(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint64_t hash = hash_of(list_of(i));
        std::size_t slot =
            static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15u) >> 32) & (slots - 1);
        for (;; slot = (slot + 1) & (slots - 1)) {
            const int j = first_in_slot[slot];
            if (j < 0) {
                first_in_slot[slot] = i;
                hash_in_slot[slot] = hash;
                first[static_cast<std::size_t>(i)] = i;
                break;
            }
            if (hash_in_slot[slot] == hash && std::ranges::equal(list_of(j), list_of(i))) {
                first[static_cast<std::size_t>(i)] = j;
                break;
            }
        }
    }
    return first;
}

// Renumbers the columns so that columns covered by the same rows become one, keeping the first
// of each, and returns how many are left. A set of rows covers one such column exactly when it
// covers all of them; outputs that share minterms and primes give many such columns, which would
// cost the search its first reduction. The rows of every column are laid out in one buffer:
// tables of millions of entries made a list of their own per column slow to build.
int distinct_columns(std::vector<std::vector<int>>& row_columns, int columns)
{
    std::vector<std::size_t> start(static_cast<std::size_t>(columns) + 1, 0);
    for (const std::vector<int>& row : row_columns)
        for (const int c : row)
            ++start[static_cast<std::size_t>(c) + 1];
    for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c)
        start[c + 1] += start[c];
    std::vector<int> rows(start.back());
    std::vector<std::size_t> filled(start.begin(), start.end() - 1);
    for (std::size_t r = 0; r < row_columns.size(); ++r)
        for (const int c : row_columns[r])
            rows[filled[static_cast<std::size_t>(c)]++] = static_cast<int>(r);
    const std::vector<int> first = first_equal(columns, [&](int c) {
        const auto k = static_cast<std::size_t>(c);
        return std::span<const int>(rows.data() + start[k], start[k + 1] - start[k]);
    });
    std::vector<int> renumbered(static_cast<std::size_t>(columns), -1);
    int kept = 0;
    for (std::size_t c = 0; c < first.size(); ++c)
        if (first[c] == static_cast<int>(c))
            renumbered[c] = kept++;
    for (std::vector<int>& row : row_columns) {
        std::size_t left = 0;
        for (const int c : row)
            if (renumbered[static_cast<std::size_t>(c)] >= 0)
                row[left++] = renumbered[static_cast<std::size_t>(c)];
        row.resize(left);
    }
    return kept;
}

// Empties every row whose columns another row covers as well with no more literals, the earliest
// of those kept: the search would drop it as dominated, at a cost in proportion to the rows, and a
// part of a table of half a million primes gives tens of thousands of rows the same few columns.
void drop_repeated_rows(std::vector<std::vector<int>>& row_columns,
                        const std::vector<int>& literals)
{
    const std::vector<int> first = first_equal(static_cast<int>(row_columns.size()), [&](int r) {
        return std::span<const int>(row_columns[static_cast<std::size_t>(r)]);
    });
    // The row each group of equal rows keeps: the fewest literals, the earliest on a tie.
    std::vector<int> kept(first.size());
    for (std::size_t r = 0; r < first.size(); ++r) {
        const auto f = static_cast<std::size_t>(first[r]);
        if (f == r || literals[r] < literals[static_cast<std::size_t>(kept[f])])
            kept[f] = static_cast<int>(r);
    }
    for (std::size_t r = 0; r < first.size(); ++r)
        if (kept[static_cast<std::size_t>(first[r])] != static_cast<int>(r))
            row_columns[r].clear();
}

long long entries_of(const std::vector<std::vector<int>>& row_columns)
{
    long long entries = 0;
    for (const std::vector<int>& row : row_columns)
        entries += static_cast<long long>(row.size());
    return entries;
}

// The budget of a search over a part of a table, which grows with the part past
// entries_of_one_budget entries: the first reduction of a large table costs in proportion to its
// entries and charges the budget, and the covers of the parts' searches are what the search again
// over their rows starts from (table3's product of sums: 249 terms so, 261 with the whole table's
// rule below). A part's cover only says which pairs the next part takes, so the parts get no
// reduce and expand rounds: they changed the parts that followed, and the bounds with them.
minimal_cover_params part_budget(const multi_output_params& params, long long entries)
{
    minimal_cover_params cover = params.cover;
    cover.reduce_expand.work_per_entry = 0;
    if (entries > params.entries_of_one_budget)
        cover.work_budget = cover.work_budget / params.entries_of_one_budget * entries;
    return cover;
}

// The budget of a part searched again over the rows of every round's cover: the parts' own, with
// the reduce and expand rounds, since its covers are candidates for the result and its bounds are
// not used (a random function of 11 inputs and 35 outputs: 627 terms, 638 without them).
minimal_cover_params pooled_part_budget(const multi_output_params& params, long long entries)
{
    minimal_cover_params cover = part_budget(params, entries);
    cover.reduce_expand = params.cover.reduce_expand;
    return cover;
}

// The budget of a search over the whole table: a fixed one for the search, or more in proportion
// to the entries the first reduction leaves, and for that reduction its own, in proportion to the
// table's entries (the suite's tables need up to 240 units an entry). A reduction that charged the
// search's budget took what large tables need for their search (misex3c, 3 million entries: 204
// terms), and budgets grown with the whole table's entries to make up for it spent more than the
// search needed where the reduction leaves little: so, every suite PLA keeps its terms and bound or
// improves (misex3: 627 terms with a bound of 627, against 629) and misex3 takes 0.12 s instead of
// 0.46, misex3c 0.33 instead of 0.51, while rand_n16_d10's product of sums, 9.8 million entries
// that no reduction shrinks, gets 3220 terms. The solver's second run on large parts is left out:
// on the suite it changed no sum of products and one product of sums by a term (misex3c's, 304
// against 305), and the search waited for it (ex1010: 0.9 of the time without it).
minimal_cover_params whole_table_budget(const multi_output_params& params, long long entries)
{
    minimal_cover_params cover = params.cover;
    cover.work_budget = params.whole_table_work;
    cover.first_reduction_work = params.reduction_work_per_entry * std::max(entries, 1LL);
    cover.work_per_core_entry = params.work_per_core_entry;
    cover.second_run = params.second_run;
    return cover;
}

using budget_rule = minimal_cover_params (*)(const multi_output_params&, long long);

// The columns: the pairs of `pairs` (per output, as the function's ON-sets are laid out, a subset
// of them), output by output, each output's minterms in increasing order, so that a row's columns
// come out ascending when its outputs are visited in increasing order and its words ascend. A
// column's number is its output's first column plus that output's pairs below it, counted a word
// at a time. Rows are every prime, those without a column never chosen. A term's words where it
// meets pairs are found 64 at a time (held_words.h), so that a part of a few thousand pairs of a
// table of half a million primes costs a step per 64 words of a term.
searched_cover search_over(const multi_output_table& table, const std::vector<std::uint64_t>& pairs,
                           const multi_output_params& params, budget_rule budget_of,
                           const std::vector<char>* only_rows = nullptr)
{
    const std::size_t words = table.function().words();
    std::vector<int> columns_before(pairs.size() + 1, 0); // per (output, word)
    for (std::size_t w = 0; w < pairs.size(); ++w)
        columns_before[w + 1] = columns_before[w] + bit_count(pairs[w]);
    held_words_by_pattern held(pairs, words);
    std::vector<std::vector<int>> row_columns;
    std::vector<int> literals;
    // One row's columns, copied out at their size: a row grown in place reallocates as it grows.
    std::vector<int> columns_of_row;
    row_columns.reserve(table.rows().size());
    literals.reserve(table.rows().size());
    for (std::size_t r = 0; r < table.rows().size(); ++r) {
        const prime_row& row = table.rows()[r];
        const cube product = row.term.product;
        columns_of_row.clear();
        if (only_rows != nullptr && (*only_rows)[r] == 0) {
            literals.push_back(product.literals(table.function().inputs));
            row_columns.emplace_back();
            continue;
        }
        held.for_each_pair_met(product, row.term.outputs, [&](std::size_t at, std::uint64_t bit) {
            columns_of_row.push_back(columns_before[at] + bit_count(pairs[at] & (bit - 1)));
        });
        assert(std::is_sorted(columns_of_row.begin(), columns_of_row.end()));
        literals.push_back(product.literals(table.function().inputs));
        row_columns.emplace_back(columns_of_row.begin(), columns_of_row.end());
    }
    const int columns = distinct_columns(row_columns, columns_before.back());
    drop_repeated_rows(row_columns, literals);
    const minimal_cover_params budgeted = budget_of(params, entries_of(row_columns));
    const minimal_cover_result result =
        minimal_table_cover(std::move(row_columns), std::move(literals), columns, budgeted);
    return {result.chosen, result.proven_minimal, result.terms_lower_bound};
}

// Whether the table has more than `limit` entries (care pairs of a prime), counted a row at a
// time until they pass it: a product of sums' table can have billions, a second's count.
bool has_more_entries_than(const multi_output_table& table, long long limit)
{
    long long entries = 0;
    for (const prime_row& row : table.rows()) {
        table.for_each_care_word(
            row.term, [&](int, std::uint32_t, std::uint64_t bits) { entries += bit_count(bits); });
        if (entries > limit)
            return true;
    }
    return false;
}

// The pairs in a set of them.
long long pairs_in(const std::vector<std::uint64_t>& pairs)
{
    long long count = 0;
    for (const std::uint64_t word : pairs)
        count += bit_count(word);
    return count;
}

// Adds to `into` about `most` of the pairs of `from`, spread evenly over them.
void add_spread(std::vector<std::uint64_t>& into, const std::vector<std::uint64_t>& from, int most)
{
    const long long step = std::max(1LL, pairs_in(from) / most);
    long long k = 0;
    for (std::size_t w = 0; w < from.size(); ++w)
        for (std::uint64_t left = from[w]; left != 0; left &= left - 1, ++k)
            if (k % step == 0)
                into[w] |= left & (~left + 1);
}

// The care pairs that the rows leave uncovered.
std::vector<std::uint64_t> uncovered_by(const multi_output_table& table,
                                        const std::vector<int>& rows)
{
    const multi_output_function& function = table.function();
    std::vector<std::uint64_t> left = function.on;
    const std::size_t words = function.words();
    for (int r : rows)
        table.for_each_care_word(table.rows()[static_cast<std::size_t>(r)].term,
                                 [&](int o, std::uint32_t w, std::uint64_t bits) {
                                     left[static_cast<std::size_t>(o) * words + w] &= ~bits;
                                 });
    return left;
}

// Adds to `rows` (ascending) rows that cover the pairs `left`, each time the row that covers the
// most of those still left, the earliest on a tie. Each row's share of `left` is listed once, so
// that the choices cost a step per pair, not a pass over the whole table; a row visits only the
// words where it meets one of those few pairs.
void cover_the_rest(const multi_output_table& table, const std::vector<std::uint64_t>& left,
                    std::vector<int>& rows)
{
    const std::size_t words = table.function().words();
    held_words_by_pattern held(left, words);
    std::vector<std::pair<int, std::vector<std::size_t>>> candidates; // row, its pairs in `left`
    for (std::size_t r = 0; r < table.rows().size(); ++r) {
        std::vector<std::size_t> pairs;
        const multi_term& term = table.rows()[r].term;
        held.for_each_pair_met(term.product, term.outputs, [&](std::size_t at, std::uint64_t bit) {
            pairs.push_back(at * 64 + static_cast<std::size_t>(std::countr_zero(bit)));
        });
        if (!pairs.empty())
            candidates.emplace_back(static_cast<int>(r), std::move(pairs));
    }
    std::vector<std::uint64_t> still = left;
    auto is_left = [&](std::size_t pair) { return (still[pair / 64] >> (pair % 64) & 1u) != 0; };
    while (pairs_in(still) > 0) {
        std::size_t best = 0;
        long long best_gain = 0;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const auto gain = static_cast<long long>(
                std::count_if(candidates[k].second.begin(), candidates[k].second.end(), is_left));
            if (gain > best_gain) {
                best_gain = gain;
                best = k;
            }
        }
        assert(best_gain > 0);
        for (const std::size_t pair : candidates[best].second)
            still[pair / 64] &= ~(std::uint64_t{1} << (pair % 64));
        const int row = candidates[best].first;
        rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
    }
}

// Removes from `rows` every row whose care pairs the others cover, trying those of most literals
// first (the later row first on a tie): the rows added greedily to a part's cover can cover all
// that some row of the part's cover was needed for.
void drop_redundant_rows(const multi_output_table& table, std::vector<int>& rows)
{
    const std::size_t words = table.function().words();
    std::vector<std::uint32_t> covering(table.function().on.size() * 64, 0); // chosen rows per pair
    auto for_each_pair = [&](int r, auto visit) {
        table.for_each_care_word(table.rows()[static_cast<std::size_t>(r)].term,
                                 [&](int o, std::uint32_t w, std::uint64_t bits) {
                                     const std::size_t at = static_cast<std::size_t>(o) * words + w;
                                     for (std::uint64_t left = bits; left != 0; left &= left - 1)
                                         visit(at * 64 +
                                               static_cast<std::size_t>(std::countr_zero(left)));
                                 });
    };
    for (const int r : rows)
        for_each_pair(r, [&](std::size_t pair) { ++covering[pair]; });
    std::vector<int> by_literals = rows;
    const int inputs = table.function().inputs;
    std::sort(by_literals.begin(), by_literals.end(), [&](int a, int b) {
        const int la = table.rows()[static_cast<std::size_t>(a)].term.product.literals(inputs);
        const int lb = table.rows()[static_cast<std::size_t>(b)].term.product.literals(inputs);
        return la != lb ? la > lb : a > b;
    });
    std::vector<int> dropped;
    for (const int r : by_literals) {
        bool needed = false;
        for_each_pair(r, [&](std::size_t pair) { needed = needed || covering[pair] == 1; });
        if (needed)
            continue;
        for_each_pair(r, [&](std::size_t pair) { --covering[pair]; });
        dropped.push_back(r);
    }
    std::erase_if(
        rows, [&](int r) { return std::find(dropped.begin(), dropped.end(), r) != dropped.end(); });
}

// The search over the pairs that the essential rows leave, the essential rows added to its cover
// and its bound: every cover holds them, and where primes each cover thousands of pairs the table
// is smaller and faster to build without theirs (b12: 1.3 million entries instead of 1.6).
searched_cover search_without_essentials(const multi_output_table& table,
                                         const multi_output_params& params)
{
    std::vector<int> essential;
    for (std::size_t r = 0; r < table.rows().size(); ++r)
        if (table.rows()[r].essential)
            essential.push_back(static_cast<int>(r));
    const std::vector<std::uint64_t> rest = uncovered_by(table, essential);
    if (pairs_in(rest) == 0)
        return {essential, true, static_cast<int>(essential.size())};
    searched_cover found = search_over(table, rest, params, whole_table_budget);
    assert(std::none_of(found.rows.begin(), found.rows.end(), [&](int r) {
        return table.rows()[static_cast<std::size_t>(r)].essential;
    }));
    found.rows.insert(found.rows.end(), essential.begin(), essential.end());
    std::sort(found.rows.begin(), found.rows.end());
    found.lower_bound += static_cast<int>(essential.size());
    return found;
}

// Searches the table over `part`, a part of its pairs grown by the pairs its last cover left
// uncovered until a cover covers them all, or until few are left or the last round is done: the
// rest is then completed greedily, and the rows that became redundant dropped. Only the rows of
// `only_rows` are searched when it is given; every round's cover is marked in `chosen` when that
// is. The lower bound returned is the largest of the rounds' bounds.
searched_cover search_in_parts(const multi_output_table& table, std::vector<std::uint64_t> part,
                               const multi_output_params& params,
                               const std::vector<char>* only_rows, std::vector<char>* chosen)
{
    auto mark = [&](const std::vector<int>& rows) {
        if (chosen != nullptr)
            for (const int r : rows)
                (*chosen)[static_cast<std::size_t>(r)] = 1;
    };
    int bound = 0;
    searched_cover found;
    for (int round = 1;; ++round) {
        const budget_rule budget = only_rows != nullptr ? pooled_part_budget : part_budget;
        found = search_over(table, part, params, budget, only_rows);
        bound = std::max(bound, found.lower_bound);
        mark(found.rows);
        const std::vector<std::uint64_t> left = uncovered_by(table, found.rows);
        const long long left_count = pairs_in(left);
        if (left_count == 0)
            break;
        if (left_count <= params.pairs_completed_greedily || round == params.most_rounds) {
            cover_the_rest(table, left, found.rows);
            drop_redundant_rows(table, found.rows);
            found.proven_minimal = false;
            mark(found.rows);
            break;
        }
        add_spread(part, left, params.columns_per_round);
    }
    found.lower_bound = bound;
    return found;
}

} // namespace

// Policy: a table small enough is searched whole. A larger one (the product of sums of a dense
// function of many outputs: spla's complement has half a million primes and billions of entries)
// is searched over a part of its columns, which grows by the pairs its last cover left uncovered
// until a cover covers them all: a cover of the part is a cover of the whole then, and a bound on
// the part is a bound on the whole, as a part asks less. A cover that leaves few pairs, or that of
// the last round, is completed greedily: the last rounds would each add a few pairs and search the
// part whole again for them. A cover of essential rows alone needs no
// search at all; the table-order cover, less its redundant rows, is kept where the search found
// none smaller.
searched_cover minimal_multi_cover(const multi_output_table& table,
                                   const std::vector<int>& table_order,
                                   const multi_output_params& params)
{
    // A cover of essential rows alone is the only one: each must be in every cover.
    if (std::all_of(table_order.begin(), table_order.end(),
                    [&](int r) { return table.rows()[static_cast<std::size_t>(r)].essential; }))
        return {table_order, true, static_cast<int>(table_order.size())};
    const std::vector<std::uint64_t>& care = table.function().on;
    searched_cover found;
    if (!has_more_entries_than(table, params.most_entries_whole)) {
        found = search_without_essentials(table, params);
    } else {
        std::vector<std::uint64_t> part(care.size(), 0);
        add_spread(part, care, params.columns_per_round);
        std::vector<char> ever_chosen(table.rows().size(), 0); // in some round's cover
        found = search_in_parts(table, part, params, nullptr, &ever_chosen);
        // The rows of every round's cover searched again, from the same first part: a few hundred
        // rows, whose best cover is often smaller than the last round's. Its bound is that of
        // those rows alone, no bound on the whole, so it gets a budget for a cover, not a proof.
        if (!found.proven_minimal) {
            multi_output_params polish = params;
            polish.cover.work_budget = params.pooled_work_budget;
            const searched_cover pooled =
                search_in_parts(table, part, polish, &ever_chosen, nullptr);
            if (size_of(table, pooled.rows) < size_of(table, found.rows))
                found.rows = pooled.rows;
        }
        // Every round's bound holds for the whole table, as a part asks less.
        found.proven_minimal =
            found.proven_minimal && found.lower_bound == static_cast<int>(found.rows.size());
    }
    // The table-order rule can take a row that later rows make redundant.
    std::vector<int> by_rule = table_order;
    drop_redundant_rows(table, by_rule);
    if (size_of(table, by_rule) < size_of(table, found.rows)) {
        assert(!found.proven_minimal && found.lower_bound <= static_cast<int>(by_rule.size()));
        return {by_rule, false, found.lower_bound};
    }
    return found;
}
