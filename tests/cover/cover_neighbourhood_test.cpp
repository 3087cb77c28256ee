// The re-solve of neighbourhoods of the cover (cover_neighbourhood.cpp): it frees rows of the
// cover around a seed, searches the columns they alone covered for fewer rows, and merges what
// its two streams found.
#include "cover_internal.h"
#include "cover_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using cover_detail::fewer_rows_by_neighbourhoods;
using cover_detail::table;
using cover_tables::is_cover;
using cover_tables::minimum_rows;
using cover_tables::random_order_cover;
using cover_tables::random_table;
using cover_tables::table_of;

// On small random tables whose columns a cycle of rows joins (so that a neighbourhood can reach
// every row of the cover): with neighbourhoods as large as the cover, every search is exact on the
// whole table, so the result is a minimum cover; with neighbourhoods of two or four rows, it is a
// cover, strictly smaller exactly when reported. The same call gives the same cover every time,
// whatever the two streams' timing.
TEST(CoverNeighbourhood, ReSolvesNeighbourhoodsToAMinimumWhenTheyHoldTheWholeCover)
{
    std::mt19937 rng(9090);
    minimal_cover_params params;
    params.neighbourhood.step_work = 1'000'000;
    int improved = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const int cols = 8 + trial % 14;
        const table t =
            random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng, 4, cols);
        const std::vector<int> start = random_order_cover(t, rng);
        SCOPED_TRACE("trial " + std::to_string(trial));
        // Small neighbourhoods search until their work is spent, whole ones stop once the whole
        // cover is proven minimal.
        for (const int rows : {2, 4, 64}) {
            SCOPED_TRACE("neighbourhood rows " + std::to_string(rows));
            params.neighbourhood.rows = rows;
            params.neighbourhood.work = rows < 64 ? 20'000 : 10'000'000;
            std::vector<int> best = start;
            long long work = 0;
            const bool found =
                fewer_rows_by_neighbourhoods(t, params.neighbourhood, params, best, work);
            EXPECT_TRUE(is_cover(t, best));
            EXPECT_TRUE(std::is_sorted(best.begin(), best.end()));
            EXPECT_EQ(found, best.size() < start.size());
            if (!found) {
                EXPECT_EQ(best, start);
            }
            if (rows == 64) {
                EXPECT_EQ(static_cast<int>(best.size()), minimum_rows(t));
            }
            improved += found ? 1 : 0;
            std::vector<int> again = start;
            long long work_again = 0;
            fewer_rows_by_neighbourhoods(t, params.neighbourhood, params, again, work_again);
            EXPECT_EQ(again, best);
            EXPECT_EQ(work_again, work);
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(improved, 0); // the sample must hold starts that are not minimal
}

// Hand-made tables whose smaller cover is found only by a neighbourhood re-solve done right.
TEST(CoverNeighbourhood, ReSolvesTheNeighbourhoodsItReaches)
{
    // Two copies of a table whose cover {0,1}, {2,3}, {4,5} has a smaller one, {0,1,2} + {3,4,5};
    // no row joins the copies, so a neighbourhood holds one copy's rows at most, and both copies
    // need a re-solve of their own.
    const std::vector<std::vector<int>> copy = {{0, 1}, {2, 3},    {4, 5},   {2, 4},
                                                {3, 5}, {0, 1, 2}, {3, 4, 5}};
    std::vector<std::vector<int>> two_copies = copy;
    for (const auto& row : copy) {
        std::vector<int> shifted;
        for (int c : row)
            shifted.push_back(c + 6);
        two_copies.push_back(shifted);
    }
    struct case_ {
        const char* what;
        table t;
        int rows;
        std::vector<int> start, result;
    };
    const std::vector<case_> cases = {
        {"two copies", table_of(12, two_copies), 3, {0, 1, 2, 7, 8, 9}, {5, 6, 12, 13}},
        // Freeing {0,1} and {2,3} leaves column 3 to the fixed row {3,4}: {0,1,2} replaces them.
        {"a column held by a fixed row",
         table_of(5, {{0, 1}, {2, 3}, {3, 4}, {0, 1, 2}}),
         2,
         {0, 1, 2},
         {2, 3}},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        minimal_cover_params params;
        params.neighbourhood.rows = c.rows;
        params.neighbourhood.work = 100'000;
        std::vector<int> best = c.start;
        long long work = 0;
        EXPECT_TRUE(fewer_rows_by_neighbourhoods(c.t, params.neighbourhood, params, best, work));
        EXPECT_EQ(best, c.result);
        EXPECT_GT(work, 0);
    }
}

// The merge of the second stream's replacements: in order, each applied only when the cover still
// holds every row it removes and stays a cover without them.
TEST(CoverNeighbourhood, MergesOnlyTheReplacementsThatStillFit)
{
    // Columns 0-5; the cover {0, 1, 2} = {0,1}, {2,3}, {4,5}.
    const table t = table_of(6, {{0, 1}, {2, 3}, {4, 5}, {0, 1, 2, 3}, {1, 2, 3}, {2, 3, 4, 5}});
    using cover_detail::apply_replacements;
    using cover_detail::cover_replacement;
    const std::vector<int> start = {0, 1, 2};
    struct case_ {
        const char* what;
        std::vector<cover_replacement> changes;
        std::vector<int> result;
    };
    const std::vector<case_> cases = {
        {"fits", {{{0, 1}, {3}}}, {2, 3}},
        {"removes a row the cover lost", {{{0, 1}, {3}}, {{1, 2}, {5}}}, {2, 3}},
        {"would leave column 0 uncovered", {{{0, 1}, {4}}}, start},
        {"the second fits after the first fails", {{{0, 1}, {4}}, {{1, 2}, {5}}}, {0, 5}},
        {"adds as many rows as it removes", {{{1}, {4}}}, start},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> merged = apply_replacements(t, start, c.changes);
        EXPECT_EQ(merged, c.result);
        EXPECT_TRUE(is_cover(t, merged));
    }
}

} // namespace
