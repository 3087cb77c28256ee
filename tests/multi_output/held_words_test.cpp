// The walk over a term's words that hold pairs, against the term's words filtered one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "held_words.h"

namespace {

// Random terms over 16 positions, with sets of words held sparsely and densely: the words a term
// has that are held, each once and in increasing order; a stop at the first call returning true.
TEST(HeldWords, VisitsTheTermsHeldWordsInIncreasingOrder)
{
    std::mt19937 rng(11);
    constexpr std::size_t words = 1024; // 16 positions
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<std::uint64_t> pairs(words, 0);
        const unsigned share = 1 + rng() % 4;
        for (std::uint64_t& word : pairs)
            if (rng() % 8 < share)
                word = std::uint64_t{1} << (rng() % 64);
        const std::vector<std::vector<std::uint64_t>> held = held_words(pairs, words);
        const auto dash = static_cast<std::uint16_t>(rng() & rng());
        const cube term{dash, static_cast<std::uint16_t>(rng() & ~std::uint32_t{dash})};
        std::vector<std::uint32_t> expected;
        term.for_each_word([&](std::uint32_t w, std::uint64_t) {
            if (pairs[w] != 0)
                expected.push_back(w);
        });
        std::sort(expected.begin(), expected.end());
        std::vector<std::uint32_t> visited;
        for_each_held_word(term, held[0], [&](std::uint32_t w) { visited.push_back(w); });
        EXPECT_EQ(visited, expected) << "trial " << trial;
        if (expected.size() >= 2) {
            std::vector<std::uint32_t> until_second;
            EXPECT_TRUE(any_held_word(term, held[0], [&](std::uint32_t w) {
                until_second.push_back(w);
                return until_second.size() == 2;
            }));
            EXPECT_EQ(until_second,
                      std::vector<std::uint32_t>(expected.begin(), expected.begin() + 2));
        }
    }
}

// The words of each output where a term meets a pair, per pattern of the term's positions 0 to 5:
// pairs at random bits of random words of four outputs, terms of every kind.
TEST(HeldWords, ByPatternAreTheWordsWhereTheTermMeetsAPair)
{
    std::mt19937 rng(12);
    constexpr std::size_t words = 1024; // 16 positions
    constexpr std::size_t outputs = 4;
    std::vector<std::uint64_t> pairs(words * outputs, 0);
    for (std::uint64_t& word : pairs)
        for (unsigned k = rng() % 3; k > 0; --k)
            word |= std::uint64_t{1} << (rng() % 64);
    held_words_by_pattern held(pairs, words);
    for (int trial = 0; trial < 2000; ++trial) {
        const auto dash = static_cast<std::uint16_t>(rng() & rng());
        const cube term{dash, static_cast<std::uint16_t>(rng() & ~std::uint32_t{dash})};
        const std::size_t o = rng() % outputs;
        std::vector<std::uint32_t> expected;
        term.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
            if ((pairs[o * words + w] & bits) != 0)
                expected.push_back(w);
        });
        std::sort(expected.begin(), expected.end());
        std::vector<std::uint32_t> visited;
        for_each_held_word(term, held.of(o, term), [&](std::uint32_t w) { visited.push_back(w); });
        EXPECT_EQ(visited, expected) << "trial " << trial;
    }
}

} // namespace
