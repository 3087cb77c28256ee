// Every prime implicant of a Boolean function of up to 16 variables, generated from its truth
// table at a cost that follows the primes and the function's structure rather than its 3^n cubes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cube.h"

// What a generation did, for benchmarks and for tests of how far the recursion went.
struct prime_stats {
    std::int64_t sub_functions = 0; // cofactors and conjunctions visited, the whole function too
    std::int64_t word_leaves = 0;   // sub-functions of at most 6 variables solved inside one word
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
std::vector<cube> prime_implicants(int variables, std::span<const std::uint64_t> on_or_dc,
                                   prime_stats* stats = nullptr);
