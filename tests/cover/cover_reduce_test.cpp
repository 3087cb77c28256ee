// The reduction against a straightforward one with the same schedule, which looks at every live
// row and column in every round: the reducer revisits only the rows and columns that changed and
// skips candidates it can rule out unseen, and must take and keep exactly the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "cover_tables.h"

namespace {

using cover_detail::reduction;
using cover_detail::table;

// Each round: the live lists; then the sole row of every column that has one, in column order,
// with the columns it covers; or, in a round that took none, every dominated row and column at
// once, until a round changes nothing.
reduction straightforward_reduction(const table& t)
{
    reduction result{std::vector<char>(t.rows(), 1), std::vector<char>(t.cols(), 1), {}};
    // The members of `list` still alive.
    auto alive_of = [](const std::vector<int>& list, const std::vector<char>& alive) {
        std::vector<int> kept;
        for (int x : list)
            if (alive[x])
                kept.push_back(x);
        return kept;
    };
    auto live_cols = [&](int r) { return alive_of(t.rc[r], result.col_alive); };
    auto live_rows = [&](int c) { return alive_of(t.cr[c], result.row_alive); };
    for (;;) {
        for (int r = 0; r < t.rows(); ++r)
            if (result.row_alive[r] && live_cols(r).empty())
                result.row_alive[r] = 0;
        std::vector<int> sole; // columns with one live row
        for (int c = 0; c < t.cols(); ++c)
            if (result.col_alive[c] && live_rows(c).size() == 1)
                sole.push_back(c);
        bool taken = false;
        for (int c : sole) {
            if (!result.col_alive[c])
                continue;
            const int r = live_rows(c).empty() ? -1 : live_rows(c)[0];
            if (r < 0)
                continue;
            result.taken.push_back(r);
            for (int d : live_cols(r))
                result.col_alive[d] = 0;
            result.row_alive[r] = 0;
            taken = true;
        }
        if (taken)
            continue;
        std::vector<char> row_goes(t.rows(), 0), col_goes(t.cols(), 0);
        for (int r = 0; r < t.rows(); ++r)
            for (int q = 0; q < t.rows() && result.row_alive[r] && !row_goes[r]; ++q) {
                if (q == r || !result.row_alive[q] || t.lits[q] > t.lits[r])
                    continue;
                const std::vector<int> a = live_cols(r), b = live_cols(q);
                const bool tie = a.size() == b.size() && t.lits[q] == t.lits[r];
                row_goes[r] =
                    std::includes(b.begin(), b.end(), a.begin(), a.end()) && (!tie || q < r);
            }
        for (int d = 0; d < t.cols(); ++d)
            for (int c = 0; c < t.cols() && result.col_alive[d] && !col_goes[d]; ++c) {
                if (c == d || !result.col_alive[c])
                    continue;
                const std::vector<int> a = live_rows(c), b = live_rows(d);
                col_goes[d] = std::includes(b.begin(), b.end(), a.begin(), a.end()) &&
                              (a.size() != b.size() || c < d);
            }
        if (std::count(row_goes.begin(), row_goes.end(), 1) +
                std::count(col_goes.begin(), col_goes.end(), 1) ==
            0)
            return result;
        for (int r = 0; r < t.rows(); ++r)
            result.row_alive[r] = result.row_alive[r] && !row_goes[r];
        for (int c = 0; c < t.cols(); ++c)
            result.col_alive[c] = result.col_alive[c] && !col_goes[c];
    }
}

// Random tables with literals per row: in table order (none more than the row before it, as the
// multi-output tables have them) and in no order, with few literal counts so that ties abound.
TEST(CoverReduce, TakesAndKeepsWhatTheStraightforwardReductionDoes)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int cols = 4 + static_cast<int>(rng() % 28);
        table t = cover_tables::random_table(cols, cols + static_cast<int>(rng() % 40), rng,
                                             2 + static_cast<int>(rng() % 5));
        for (int& lits : t.lits)
            lits = static_cast<int>(rng() % 3);
        if (trial % 2 == 0)
            std::sort(t.lits.rbegin(), t.lits.rend());
        cover_detail::work_meter meter{std::numeric_limits<long long>::max()};
        const reduction fast = cover_detail::reduce(t, meter);
        const reduction reference = straightforward_reduction(t);
        EXPECT_EQ(fast.row_alive, reference.row_alive) << "trial " << trial;
        EXPECT_EQ(fast.col_alive, reference.col_alive) << "trial " << trial;
        EXPECT_EQ(fast.taken, reference.taken) << "trial " << trial;
    }
}

} // namespace
