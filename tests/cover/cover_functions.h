// Boolean functions for the tests of minimal_cover through its public interface: random samples
// of them, the check that the chosen primes cover one, their literals and a function's description.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "brute_force_cover.h"
#include "minimal_cover.h"

namespace cover_functions {

inline int literals(const std::vector<cube>& primes, const std::vector<int>& chosen, int variables)
{
    int lits = 0;
    for (int i : chosen)
        lits += variables - std::popcount(unsigned{primes[i].dash});
    return lits;
}

// Valid indices, strictly increasing, every care minterm covered.
inline ::testing::AssertionResult is_cover(const std::vector<cube>& primes,
                                           const std::vector<std::uint16_t>& care,
                                           const std::vector<int>& chosen)
{
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (chosen[k] < 0 || chosen[k] >= static_cast<int>(primes.size()))
            return ::testing::AssertionFailure() << "index out of range: " << chosen[k];
        if (k > 0 && chosen[k] <= chosen[k - 1])
            return ::testing::AssertionFailure() << "indices not increasing";
    }
    for (auto m : care) {
        bool hit = false;
        for (int i : chosen)
            hit = hit || brute_force::covers(primes[i], m);
        if (!hit)
            return ::testing::AssertionFailure() << "minterm " << m << " not covered";
    }
    return ::testing::AssertionSuccess();
}

inline std::string describe(const brute_force::function& f)
{
    std::string s = std::to_string(f.variables) + " variables, minterms ";
    for (auto st : f.minterms)
        s += st == brute_force::state::off ? '0' : st == brute_force::state::care ? '1' : '-';
    return s;
}

// A sample of `count` random six-variable functions with at most 30 care minterms, so that the
// brute force stays quick, drawn from `seed`; each with the trial it was drawn at.
inline std::vector<std::pair<int, brute_force::function>>
small_six_variable_functions(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<int, brute_force::function>> sample;
    for (int trial = 0; static_cast<int>(sample.size()) < count; ++trial) {
        brute_force::function f = brute_force::random_function(6, 0.4, 0.4, rng);
        if (f.care().size() <= 30)
            sample.emplace_back(trial, std::move(f));
    }
    return sample;
}

// `count` random functions, the i-th of `fewest + i % 3` variables, `care_share` of the minterms
// care and 5% don't-care, drawn from `seed`: tables large enough for the heuristic's parts; each
// with the trial it was drawn at.
inline std::vector<std::pair<int, brute_force::function>>
larger_functions(unsigned seed, int count, int fewest, double care_share)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<int, brute_force::function>> sample;
    for (int trial = 0; trial < count; ++trial)
        sample.emplace_back(
            trial, brute_force::random_function(fewest + trial % 3, care_share, 0.05, rng));
    return sample;
}

} // namespace cover_functions
