// Functions of several outputs for the multi-output prime generator's tests: their tables, the
// primes by their definition over every cube, and the check every test makes of an answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <span>
#include <vector>

#include "multi_output_primes.h"
#include "multi_term.h"
#include "truth_tables.h"

inline void PrintTo(const multi_term& t, std::ostream* os)
{
    PrintTo(t.product, os);
    *os << " outputs 0x" << std::hex << t.outputs << std::dec;
}

namespace multi_output {

// A function as one mask per minterm, bit o for output o's ON ∪ DC.
struct function {
    int variables = 0;
    int outputs = 1;
    std::vector<std::uint64_t> masks; // 2^variables entries
};

// Output o's masks bits as a truth table, one after another: the generator's input.
inline std::vector<std::uint64_t> tables_of(const function& f)
{
    std::vector<std::uint64_t> tables;
    for (int o = 0; o < f.outputs; ++o) {
        const auto table = truth_tables::table_of(
            f.variables, [&](std::uint32_t m) { return (f.masks[m] >> o & 1) != 0; });
        tables.insert(tables.end(), table.begin(), table.end());
    }
    return tables;
}

// Output o's table alone.
inline std::vector<std::uint64_t> table_of_output(const function& f, int o)
{
    return truth_tables::table_of(f.variables,
                                  [&](std::uint32_t m) { return (f.masks[m] >> o & 1) != 0; });
}

// Every minterm of every output in its ON ∪ DC with probability `density`, drawn independently.
inline function random_function(int variables, int outputs, double density, std::mt19937& rng)
{
    std::bernoulli_distribution in(density);
    function f{variables, outputs, std::vector<std::uint64_t>(std::size_t{1} << variables, 0)};
    for (std::uint64_t& mask : f.masks)
        for (int o = 0; o < outputs; ++o)
            mask |= std::uint64_t{in(rng)} << o;
    return f;
}

// Outputs that are one random function of density `density` with a tenth of their minterms
// flipped, each output its own: cubes shared by several outputs, tags of many sizes.
inline function related_function(int variables, int outputs, double density, std::mt19937& rng)
{
    std::bernoulli_distribution in(density);
    std::bernoulli_distribution flip(0.1);
    function f{variables, outputs, std::vector<std::uint64_t>(std::size_t{1} << variables, 0)};
    for (std::uint64_t& mask : f.masks) {
        const bool base = in(rng);
        for (int o = 0; o < outputs; ++o)
            mask |= std::uint64_t{base != flip(rng)} << o;
    }
    return f;
}

// The multi-output primes by their definition, over every cube of up to 8 variables: a cube's tag
// is the AND of its minterms' masks, and it is prime when its tag is not empty and no strictly
// larger cube has a tag that holds it. In no particular order.
inline std::vector<multi_term> primes_of(const function& f)
{
    const int n = f.variables;
    EXPECT_LE(n, 8) << "the enumeration is for small functions";
    const unsigned full = (1u << n) - 1;
    std::vector<std::uint64_t> tag(std::size_t{1} << (2 * n), 0); // [dash << n | val]
    for (unsigned dash = 0; dash <= full; ++dash)
        for (unsigned val = 0; val <= full; ++val)
            if ((val & dash) == 0) {
                std::uint64_t t = ~std::uint64_t{0};
                cube{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)}
                    .for_each_minterm([&](std::uint16_t m) { t &= f.masks[m]; });
                tag[dash << n | val] = t;
            }
    std::vector<multi_term> primes;
    for (unsigned dash = 0; dash <= full; ++dash)
        for (unsigned val = 0; val <= full; ++val) {
            const std::uint64_t t = tag[dash << n | val];
            if ((val & dash) != 0 || t == 0)
                continue;
            bool prime = true;
            const unsigned free = full & ~dash;
            for (unsigned extra = free; extra != 0 && prime; extra = (extra - 1) & free) {
                const unsigned larger = dash | extra;
                prime = (tag[larger << n | (val & ~larger)] & t) != t;
            }
            if (prime)
                primes.push_back(multi_term{
                    cube{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)}, t});
        }
    return primes;
}

inline std::vector<multi_term> by_key(std::vector<multi_term> primes)
{
    std::sort(primes.begin(), primes.end(), [](const multi_term& a, const multi_term& b) {
        return a.product.key() < b.product.key();
    });
    return primes;
}

// Leaf sizes from a single minterm to the largest: the answer must not depend on them. Functions
// of 16 variables take the larger ones alone, so that their expansion stays short.
constexpr int kLeafSizes[] = {0, 1, 2, 3, 5, 8, 10};
constexpr int kWideLeafSizes[] = {4, 8, 10};

// The generator's answer for `tables`, at each of `leaf_sizes`: in strictly increasing key order
// (so no cube twice), and exactly the primes of `expected`, given in any order.
inline void expect_primes(int variables, int outputs, const std::vector<std::uint64_t>& tables,
                          const std::vector<multi_term>& expected,
                          std::span<const int> leaf_sizes = kLeafSizes)
{
    const std::vector<multi_term> sorted = by_key(expected);
    for (const int leaf : leaf_sizes) {
        SCOPED_TRACE(::testing::Message() << "leaves of " << leaf << " variables");
        prime_params params;
        params.multi_output_leaf_variables = leaf;
        const std::vector<multi_term> primes =
            multi_output_primes(variables, outputs, tables, nullptr, params);
        for (std::size_t i = 1; i < primes.size(); ++i)
            ASSERT_LT(primes[i - 1].product.key(), primes[i].product.key()) << "at " << i;
        EXPECT_EQ(primes, sorted);
    }
}

} // namespace multi_output
