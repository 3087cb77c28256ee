// Every prime implicant of a Boolean function of up to 16 variables, generated from its truth
// table at a cost that follows the primes and the function's structure rather than its 3^n cubes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cube.h"

// What a generation did, for benchmarks and for tests of how far the recursion went.
struct prime_stats {
    std::int64_t sub_functions = 0; // cofactors and conjunctions visited, the whole function too
    std::int64_t leaves = 0;        // small sub-functions solved from a table of all their cubes
};

// Sub-functions of at most `leaf_variables` variables (6..10) are solved from a table of all
// their cubes, 3^(leaf_variables - 6) rows of 64 words, twice; larger sub-functions are split.
// Larger leaves save joins of lists of primes but take a table that fits a slower cache. On dense
// random 16-variable functions (qmc_primes_bench) each size up to 10 was faster than the one below
// it, and 11 gained a few per cent more for three times the table (250 KB): 10 is the default and
// the largest. The smaller sizes let the tests split small functions.
//
// multi_output_primes() solves sub-functions of at most `multi_output_leaf_variables` variables
// (0..10) from a table of the tags of all their cubes, 3^multi_output_leaf_variables words (52 KB
// at 8). Smaller leaves stop at more constant and nested sub-functions, larger ones save joins: on
// qmc_multi_output_primes_bench the 27 benchmark PLAs took 68 ms in all at 4 and at 6, 75 at 8
// and 102 at 10, a dense random function (16 variables, 4 outputs at 90%) 429, 389, 345 and
// 301 ms. 8 keeps the dense functions, the slowest, near their best and the PLAs near theirs.
struct prime_params {
    int leaf_variables = 10;
    int multi_output_leaf_variables = 8;
};

// The words a truth table of `variables` variables takes: one bit per minterm, at least one word.
constexpr std::size_t truth_table_words(int variables)
{
    return variables <= 6 ? 1 : std::size_t{1} << (variables - 6);
}

// The prime implicants of the function of `variables` (0..16) variables whose ON-set united with
// its DC-set is `on_or_dc`: bit m (bit m % 64 of word m / 64) is 1 when minterm m is in ON or DC;
// truth_table_words(variables) words, bits from 2^variables on ignored. A prime that covers only
// don't-cares is returned like any other: the callers filter.
//
// Every prime appears exactly once, in increasing cube::key() order (by dash, then by val). The
// constant 0 has no prime, the constant 1 the one cube with every position eliminated.
// *stats, when given, receives the counts of this generation.
std::vector<cube> prime_implicants(int variables, std::span<const std::uint64_t> on_or_dc,
                                   prime_stats* stats = nullptr, const prime_params& params = {});
