#include <gtest/gtest.h>

#include <random>

#include "term.h"
#include "term_table_test.h"

namespace {

term with_value(std::int32_t value)
{
    term t{};
    t.value = value;
    t.binary_conversion();
    t.count_ones();
    return t;
}

using Term = term_table_test;

TEST_F(Term, BinaryConversionWritesDigitsLeastSignificantFirst)
{
    const term zero = with_value(0);
    const term all = with_value(65535);
    const term six = with_value(6);
    for (int k = 0; k < kPositions; ++k) {
        EXPECT_EQ(zero.bits[k], 0) << k;
        EXPECT_EQ(all.bits[k], 1) << k;
        EXPECT_EQ(six.bits[k], (k == 1 || k == 2) ? 1 : 0) << k;
    }
    EXPECT_EQ(six.value, 6);
    EXPECT_EQ(six.ones, 2);
    EXPECT_EQ(all.ones, 16);
    EXPECT_EQ(zero.ones, 0);
}

TEST_F(Term, CoverComparesOnlyPositionsBelowVariables)
{
    term merged = with_value(5);  // 0101
    merged.bits[1] = kEliminated; // 01-1: covers 5 and 7
    variables = 4;
    EXPECT_TRUE(covers(merged, with_value(5)));
    EXPECT_TRUE(covers(merged, with_value(7)));
    EXPECT_FALSE(covers(merged, with_value(4)));
    EXPECT_FALSE(covers(merged, with_value(13)));
    variables = 2; // position 2 and up no longer count: 01-1 now reads -1 and covers 13
    EXPECT_TRUE(covers(merged, with_value(13)));
    variables = 0;
    EXPECT_TRUE(covers(with_value(3), with_value(12)));
}

TEST_F(Term, MasksHoldTheEliminatedPositionsAndTheValuesOfTheOthers)
{
    std::mt19937 random(13);
    for (int k = 0; k < 20000; ++k) {
        term t{};
        unsigned dash = 0;
        unsigned val = 0;
        for (int p = 0; p < kPositions; ++p) {
            t.bits[p] = static_cast<position_value>(k < 3 ? k : random() % 3); // all 0, 1, 2 first
            dash |= static_cast<unsigned>(t.bits[p] == kEliminated) << p;
            val |= static_cast<unsigned>(t.bits[p] == kOne) << p;
        }
        const cube masks = masks_of(t);
        ASSERT_EQ(masks.dash, dash) << k;
        ASSERT_EQ(masks.val, val) << k;
    }
}

} // namespace
