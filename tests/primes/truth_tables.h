// Truth tables for the prime generator's tests, and the check every test makes of its answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "brute_force_cover.h"
#include "cube.h"
#include "prime_implicants.h"

// Cubes in failure messages as their two masks.
inline void PrintTo(const cube& c, std::ostream* os)
{
    *os << "{dash 0x" << std::hex << c.dash << ", val 0x" << c.val << std::dec << "}";
}

namespace truth_tables {

// The truth table of the function of `variables` variables that holds minterm m when in_set(m).
template <class InSet>
std::vector<std::uint64_t> table_of(int variables, InSet in_set)
{
    std::vector<std::uint64_t> words(truth_table_words(variables), 0);
    for (std::uint32_t m = 0; m < (std::uint32_t{1} << variables); ++m)
        if (in_set(m))
            words[m / 64] |= std::uint64_t{1} << (m % 64);
    return words;
}

// ON ∪ DC of a brute-force reference function.
inline std::vector<std::uint64_t> table_of(const brute_force::function& f)
{
    return table_of(f.variables,
                    [&](std::uint32_t m) { return f.minterms[m] != brute_force::state::off; });
}

inline std::vector<cube> by_key(std::vector<cube> cubes)
{
    std::sort(cubes.begin(), cubes.end(),
              [](const cube& a, const cube& b) { return a.key() < b.key(); });
    return cubes;
}

// Every leaf size, the smallest splitting the most: the answer must not depend on it.
constexpr int kLeafSizes[] = {6, 7, 8, 9, 10};

// The generator's answer for the table, at every leaf size: in strictly increasing key order (so
// no cube twice), and exactly the cubes of `expected`, given in any order.
inline void expect_primes(int variables, const std::vector<std::uint64_t>& table,
                          const std::vector<cube>& expected)
{
    const std::vector<cube> sorted = by_key(expected);
    for (const int leaf : kLeafSizes) {
        SCOPED_TRACE(::testing::Message() << "leaves of " << leaf << " variables");
        const std::vector<cube> primes = prime_implicants(variables, table, nullptr, {leaf});
        for (std::size_t i = 1; i < primes.size(); ++i)
            ASSERT_LT(primes[i - 1].key(), primes[i].key()) << "at " << i;
        EXPECT_EQ(primes, sorted);
    }
}

} // namespace truth_tables
