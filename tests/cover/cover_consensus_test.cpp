// The re-solve around the rows two covers share (cover_consensus.cpp): it frees the shared rows
// step by step, keeps out the rows of high reduced cost, and returns a smaller cover or none.
#include "cover_internal.h"
#include "cover_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using cover_detail::consensus_guide;
using cover_detail::fewer_rows_from_consensus;
using cover_detail::table;
using cover_tables::is_cover;
using cover_tables::minimum_rows;
using cover_tables::random_table;
using cover_tables::table_of;

constexpr long long kAmpleWork = 1LL << 40;

consensus_guide flat_guide(const table& t)
{
    return {std::vector<double>(t.rows(), 0.0), std::vector<double>(t.rows(), 0.0)};
}

// The two covers share row 0 = {0,1}, which the only two-row cover {0,1,2} + {3,4,5} does not
// hold: with it fixed there is none, so the cover is found once the second search frees it; and
// not at all once a row of that cover has a reduced cost above the limit.
TEST(CoverConsensus, FreesTheSharedRowsUntilASmallerCoverFits)
{
    const table t = table_of(6, {{0, 1}, {2, 3}, {4, 5}, {2, 4}, {3, 5}, {0, 1, 2}, {3, 4, 5}});
    const std::vector<int> a = {0, 1, 2}, b = {0, 3, 4};
    const minimal_cover_params params;
    struct case_ {
        double reduced_of_row_5;
        bool found;
    };
    for (const case_ c : {case_{0.0, true}, case_{0.5, false}}) {
        SCOPED_TRACE("reduced cost of row 5: " + std::to_string(c.reduced_of_row_5));
        consensus_guide guide = flat_guide(t);
        guide.reduced[5] = c.reduced_of_row_5;
        std::vector<int> best = a;
        long long work = 0;
        EXPECT_EQ(fewer_rows_from_consensus(t, a, b, guide, params.consensus, params, kAmpleWork,
                                            best, work),
                  c.found);
        EXPECT_EQ(best, c.found ? std::vector<int>({5, 6}) : a);
        EXPECT_GT(work, 0);
    }
}

// On small random tables, with two covers from different orders and every row within the limit:
// the result is a cover, strictly smaller when reported and unchanged otherwise; and since the
// last step frees every shared row of a small table, it finds a smaller cover whenever one exists
// (given the work: the default's per column, planned for parts above 1000 columns, is too little
// here).
TEST(CoverConsensus, FindsASmallerCoverWheneverOneExistsOnSmallTables)
{
    std::mt19937 rng(4242);
    minimal_cover_params params;
    params.consensus.step_work_per_column = 1'000'000;
    int found_count = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int cols = 8 + trial % 12;
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng, 4);
        cover_detail::work_meter meter{1LL << 40};
        std::vector<int> a = cover_detail::most_columns_first_cover(t, meter);
        cover_detail::remove_redundant(t, a);
        const std::vector<int> b = cover_tables::random_order_cover(t, rng);
        consensus_guide guide = flat_guide(t);
        for (double& score : guide.keep_score)
            score = static_cast<double>(rng() % 100) / 100.0;
        std::vector<int> best = a.size() <= b.size() ? a : b;
        const std::vector<int> before = best;
        long long work = 0;
        const bool found = fewer_rows_from_consensus(t, a, b, guide, params.consensus, params,
                                                     kAmpleWork, best, work);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int minimum = minimum_rows(t);
        EXPECT_TRUE(is_cover(t, best));
        EXPECT_EQ(found, minimum < static_cast<int>(before.size()));
        if (found) {
            EXPECT_LT(best.size(), before.size());
            EXPECT_TRUE(std::is_sorted(best.begin(), best.end()));
            ++found_count;
        } else {
            EXPECT_EQ(best, before);
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(found_count, 0); // the sample must hold tables where the covers are not minimal
}

} // namespace
