// The reduce and expand rounds: a valid cover never worse than the start, the moves that make them
// worth running (a row that covers several reduced rows whole, the row of fewer literals), and
// the same result for the same table; then through minimal_table_cover on a table large enough
// for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "cover_internal.h"
#include "cover_tables.h"
#include "minimal_cover.h"

namespace {

using cover_detail::cost_of;
using cover_detail::fewer_rows_by_reduce_expand;
using cover_detail::table;
using cover_detail::work_meter;
using cover_tables::is_cover;
using cover_tables::minimum_rows;
using cover_tables::random_order_cover;
using cover_tables::table_of;

std::vector<int> rounds_from(const table& t, const std::vector<int>& start)
{
    work_meter meter{std::numeric_limits<long long>::max()};
    return fewer_rows_by_reduce_expand(t, start, reduce_expand_params{}, 1'000'000, meter);
}

TEST(ReduceExpand, RandomTablesGetValidCoversNoWorseThanTheirStart)
{
    std::mt19937 rng(20270103);
    int improved = 0;
    for (int k = 0; k < 300; ++k) {
        const int cols = 8 + static_cast<int>(rng() % 20);
        table t = cover_tables::random_table(cols, cols + static_cast<int>(rng() % 30), rng, 5);
        for (int& l : t.lits)
            l = 1 + static_cast<int>(rng() % 6);
        const std::vector<int> start = random_order_cover(t, rng);
        const std::vector<int> found = rounds_from(t, start);
        ASSERT_TRUE(is_cover(t, found)) << "table " << k;
        ASSERT_LE(cost_of(t, found), cost_of(t, start)) << "table " << k;
        ASSERT_GE(static_cast<int>(found.size()), minimum_rows(t)) << "table " << k;
        ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
        ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
        improved += found.size() < start.size() ? 1 : 0;
    }
    // Random-order covers are seldom minimal: rounds that never moved would find none smaller.
    EXPECT_GT(improved, 30);
}

// Four singletons reduce to themselves; the first expanded takes the row that covers the other
// three whole, and they leave.
TEST(ReduceExpand, ExpansionTakesTheRowThatCoversTheMostReducedRowsWhole)
{
    const table t = table_of(4, {{0}, {1}, {2}, {3}, {0, 1}, {2, 3}, {0, 1, 2, 3}});
    EXPECT_EQ(rounds_from(t, {0, 1, 2, 3}), (std::vector<int>{6}));
}

// Between rows that cover the same columns, the one of fewer literals.
TEST(ReduceExpand, EqualRowsGiveWayToFewerLiterals)
{
    table t = table_of(3, {{0, 1}, {2}, {0, 1}});
    t.lits = {5, 1, 2};
    EXPECT_EQ(rounds_from(t, {0, 1}), (std::vector<int>{1, 2}));
}

TEST(ReduceExpand, SameTableAndStartGiveTheSameCover)
{
    std::mt19937 rng(7);
    const table t = cover_tables::random_table(30, 90, rng, 6);
    const std::vector<int> start = random_order_cover(t, rng);
    EXPECT_EQ(rounds_from(t, start), rounds_from(t, start));
}

// A table of 900 columns (past large_part_columns) where every row holds 12 columns at random:
// the Lagrangian bound lies well below every cover found, so the rounds run on the whole table.
// Their cover must still cover every column and be no larger than the search's without them.
TEST(ReduceExpand, MinimalTableCoverTakesTheRoundsCoverOnlyWhenItIsValidAndSmaller)
{
    const int columns = 900;
    std::mt19937 rng(11);
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < 2000; ++r) {
        std::vector<int> row;
        for (int k = 0; k < 12; ++k)
            row.push_back(static_cast<int>(rng() % columns));
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        rows.push_back(row);
    }
    for (int c = 0; c < columns; ++c)
        rows.push_back({c});
    const std::vector<int> literals(rows.size(), 3);
    minimal_cover_params without;
    without.work_budget = 20'000'000;
    without.reduce_expand.work_per_entry = 0;
    minimal_cover_params with = without;
    with.reduce_expand = reduce_expand_params{};
    minimal_cover_stats stats;
    const minimal_cover_result plain = minimal_table_cover(rows, literals, columns, without);
    const minimal_cover_result rounds = minimal_table_cover(rows, literals, columns, with, &stats);
    std::vector<char> covered(columns, 0);
    for (const int r : rounds.chosen)
        for (const int c : rows[static_cast<std::size_t>(r)])
            covered[static_cast<std::size_t>(c)] = 1;
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), columns);
    EXPECT_GT(stats.reduce_expand_work, 0);
    EXPECT_LE(rounds.chosen.size(), plain.chosen.size());
    EXPECT_EQ(rounds.terms_lower_bound, plain.terms_lower_bound);
}

} // namespace
