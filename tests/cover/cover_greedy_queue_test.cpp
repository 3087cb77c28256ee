// The greedy cover's queue of rows (cover_greedy_queue.h) against one heap of every key.
#include "cover_greedy_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <vector>

namespace {

// The greedy's queue against one heap of every key: the same keys in the same order, with keys
// pushed again between the pops, above and below the ones still queued.
TEST(MinimalCoverBound, GreedyQueuePopsInTheOrderOfOneHeap)
{
    std::mt19937 rng(1414);
    for (int trial = 0; trial < 40; ++trial) {
        const int rows = 1 + static_cast<int>(rng() % 500);
        const std::uint32_t scores = trial % 2 == 0 ? 16 : 0xFFFFFFFFu; // many ties, or few
        const auto key = [&](int r) {
            return (static_cast<std::uint64_t>(rng() % scores) << 32) |
                   static_cast<std::uint32_t>(r);
        };
        std::vector<std::uint64_t> keys(rows);
        for (int r = 0; r < rows; ++r)
            keys[r] = key(r);
        std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> reference(
            keys.begin(), keys.end());
        cover_detail::greedy_queue queue(keys);
        while (!reference.empty()) {
            const std::uint64_t expected = reference.top();
            reference.pop();
            ASSERT_EQ(queue.pop(), expected) << "trial " << trial;
            if (rng() % 3 == 0) { // the row again, at a new key, above or below others queued
                const std::uint64_t again = key(static_cast<int>(expected & 0xFFFFFFFFu));
                reference.push(again);
                queue.push(again);
            }
        }
    }
}

} // namespace
