// Where the classic merge puts an implicant among the rows of its merge count, found from the
// implicant and the input rows alone, without the table of every implicant.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cube.h"

// The classic merge appends the rows of one merge count in the order of the first pair (upper
// row, lower row) that builds each, and rows of one count lie together, so a row's place is
// given recursively by the places of its halves. Unfolded, that order compares two implicants of
// one merge count by the first input row of their top minterm (every eliminated position 1), then
// by the first input rows of the minterms next to the top (one eliminated position 0), in
// increasing order: each halving keeps the half whose next minterm comes first.
class classic_order {
public:
    // `first_row[m]`: the first input row whose value is m (any value for unlisted minterms); empty
    // for input rows in increasing order of their values, one per value, whose order is the
    // values' own.
    explicit classic_order(std::vector<std::int32_t> first_row) : first_row_(std::move(first_row))
    {
    }
    // The sort key of an implicant: compare keys of one merge count lexicographically.
    std::vector<std::int32_t> key(cube implicant) const
    {
        const std::uint32_t top = implicant.val | implicant.dash;
        std::vector<std::int32_t> key{place(top)};
        for (std::uint32_t rest = implicant.dash; rest != 0; rest &= rest - 1)
            key.push_back(place(top & ~(rest & (~rest + 1))));
        std::sort(key.begin() + 1, key.end());
        return key;
    }

    // The same order as key() among implicants of one merge count, for input rows in increasing
    // order of their values (an empty `first_row`), in one word: a table of tens of thousands of
    // primes sorted by keys of their own took longer than generating them. Each place is then the
    // minterm itself, so two keys first differ in the top minterm or, at the same top, in the
    // highest position that one of them eliminates and the other does not: the one that
    // eliminates it has the lower minterm next to its top, and comes first.
    static std::uint64_t value_order_key(cube implicant)
    {
        const std::uint32_t top = implicant.val | implicant.dash;
        return std::uint64_t{top} << 16 | static_cast<std::uint16_t>(~implicant.dash);
    }

private:
    std::int32_t place(std::uint32_t m) const
    {
        return first_row_.empty() ? static_cast<std::int32_t>(m) : first_row_[m];
    }

    std::vector<std::int32_t> first_row_;
};
