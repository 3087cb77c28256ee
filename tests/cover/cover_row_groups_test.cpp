// The row groups of the subgradient steps (cover_row_groups.h): their reduced costs against the
// plain row-by-row sums, and the negative rows.
#include "cover_row_groups.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace {

// The grouped sums of the subgradient steps against the plain row-by-row sums they replace: the
// same bits for every row, whatever the rows' lengths and order, and the negative rows listed in
// row order.
TEST(MinimalCoverBound, GroupedReducedCostsEqualTheRowByRowSums)
{
    std::mt19937 rng(2718);
    std::uniform_real_distribution<double> multiplier(0.0, 0.4);
    for (int trial = 0; trial < 50; ++trial) {
        const int cols = 1 + trial * 7, rows = static_cast<int>(rng() % 300);
        std::vector<std::vector<int>> rc(rows);
        for (auto& row : rc) {
            const int length = static_cast<int>(rng() % 20);
            for (int k = 0; k < length; ++k)
                row.push_back(static_cast<int>(rng() % cols));
        }
        std::vector<double> u(cols), base(rows), grouped(rows, 99.0);
        for (double& x : u)
            x = multiplier(rng);
        for (double& x : base)
            x = 1.0 + multiplier(rng);
        const cover_detail::row_groups groups(rows,
                                              [&rc](int r) { return std::span<const int>(rc[r]); });
        groups.reduced_costs([&base](int r) { return base[r]; }, u, grouped);
        std::vector<int> negative, expected_negative;
        cover_detail::negative_rows(grouped, negative);
        long long entries = 0;
        for (int r = 0; r < rows; ++r) {
            double cost = base[r];
            for (int c : rc[r])
                cost -= u[c];
            ASSERT_EQ(std::bit_cast<std::uint64_t>(cost), std::bit_cast<std::uint64_t>(grouped[r]))
                << "trial " << trial << " row " << r;
            if (cost < 0)
                expected_negative.push_back(r);
            entries += static_cast<long long>(rc[r].size());
        }
        EXPECT_EQ(negative, expected_negative) << "trial " << trial;
        EXPECT_EQ(groups.entries(), entries);
    }
    // A reduced cost of exactly zero is not negative: such a row adds nothing to the subgradient.
    std::vector<int> negative;
    cover_detail::negative_rows({0.0, -0.25, 0.75, -0.0}, negative);
    EXPECT_EQ(negative, std::vector<int>{1});
}

} // namespace
