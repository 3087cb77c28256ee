#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "cube.h"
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

namespace {

// A term's words of a minterm set hold exactly its minterms, each word once, the highest first.
TEST(Cube, WordsOfASetHoldExactlyItsMinterms)
{
    std::mt19937 random(3);
    for (int k = 0; k < 2000; ++k) {
        const auto dash = static_cast<std::uint16_t>(random() & random());
        const auto val = static_cast<std::uint16_t>(random() & ~dash);
        const cube term{dash, val};
        std::vector<std::uint64_t> by_minterm(1024, 0);
        term.for_each_minterm(
            [&](std::uint16_t m) { by_minterm[m / 64] |= std::uint64_t{1} << (m % 64); });
        std::vector<std::uint64_t> by_word(1024, 0);
        std::uint32_t previous = 1024;
        term.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
            EXPECT_LT(w, previous);
            previous = w;
            by_word[w] = bits;
        });
        ASSERT_EQ(by_word, by_minterm) << "dash " << dash << " val " << val;
        // any_word stops at the first word its visit accepts.
        int visits = 0;
        EXPECT_TRUE(term.any_word([&](std::uint32_t, std::uint64_t) { return ++visits == 1; }));
        EXPECT_EQ(visits, 1);
    }
}

} // namespace
