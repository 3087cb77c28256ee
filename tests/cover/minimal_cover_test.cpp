// minimal_cover's public contract: the brute-force minimum on every small function and on random
// ones in any table order, no worse than greedy on larger ones at any budget, a lower bound never
// above the minimum, and the edge cases of its arguments.
#include "minimal_cover.h"

#include "brute_force_cover.h"
#include "cover_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace brute_force;
using cover_functions::describe;
using cover_functions::is_cover;
using cover_functions::literals;
using cover_functions::small_six_variable_functions;

// Most newly covered minterms first, ties to the lower index: the baseline the cover must not
// exceed.
int greedy_terms(const std::vector<cube>& primes, const std::vector<std::uint16_t>& care)
{
    std::vector<std::vector<std::size_t>> cov(primes.size());
    for (std::size_t i = 0; i < primes.size(); ++i)
        for (std::size_t j = 0; j < care.size(); ++j)
            if (covers(primes[i], care[j]))
                cov[i].push_back(j);
    std::vector<char> need(care.size(), 1);
    std::size_t left = care.size();
    int terms = 0;
    while (left > 0) {
        std::size_t best = 0, best_gain = 0;
        for (std::size_t i = 0; i < primes.size(); ++i) {
            std::size_t gain = 0;
            for (auto j : cov[i])
                gain += need[j];
            if (gain > best_gain) {
                best_gain = gain;
                best = i;
            }
        }
        for (auto j : cov[best])
            if (need[j]) {
                need[j] = 0;
                --left;
            }
        ++terms;
    }
    return terms;
}

// Runs the cover on `f` (primes in the given order) and compares it with the brute-force minimum.
void expect_minimum(const function& f, const std::vector<cube>& primes,
                    minimal_cover_stats* st = nullptr)
{
    const auto care = f.care();
    const auto res = minimal_cover(primes, care, f.variables, {}, st);
    ASSERT_TRUE(is_cover(primes, care, res.chosen));
    const auto [terms, lits] = brute_force_minimum(primes, care, f.variables);
    EXPECT_TRUE(res.proven_minimal);
    EXPECT_TRUE(res.terms_proven_minimal);
    EXPECT_EQ(static_cast<int>(res.chosen.size()), terms);
    EXPECT_EQ(literals(primes, res.chosen, f.variables), lits);
    EXPECT_EQ(res.terms_lower_bound, terms); // proven: the bound is the minimum itself
}

TEST(MinimalCoverExact, EveryFunctionOfUpToThreeVariables)
{
    for (int n = 0; n <= 3; ++n) {
        const int size = 1 << n;
        int count = 1;
        for (int i = 0; i < size; ++i)
            count *= 3;
        for (int code = 0; code < count; ++code) {
            function f{n, std::vector<state>(size)};
            for (int m = 0, c = code; m < size; ++m, c /= 3)
                f.minterms[m] = static_cast<state>(c % 3);
            SCOPED_TRACE(describe(f));
            expect_minimum(f, primes_of(f));
            if (HasFailure())
                return;
        }
    }
}

TEST(MinimalCoverExact, RandomFourVariableFunctionsInShuffledTableOrder)
{
    std::mt19937 rng(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        const double care_share = 0.2 + 0.6 * (trial % 7) / 6.0;
        const auto f = random_function(4, care_share, (trial % 3) * 0.1, rng);
        auto primes = primes_of(f);
        std::shuffle(primes.begin(), primes.end(), rng);
        SCOPED_TRACE(describe(f) + ", trial " + std::to_string(trial));
        expect_minimum(f, primes);
        if (HasFailure())
            return;
    }
}

// Six variables with many don't-cares give cyclic cores big enough for the branching search (care
// minterms kept to at most 30 so the brute force stays quick).
TEST(MinimalCoverExact, RandomSixVariableFunctionsWithCyclicCores)
{
    std::mt19937 rng(77);
    int with_core = 0;
    for (int trial = 0, done = 0; done < 600; ++trial) {
        const auto f = random_function(6, 0.4, 0.4, rng);
        if (f.care().size() > 30)
            continue;
        ++done;
        auto primes = primes_of(f);
        std::shuffle(primes.begin(), primes.end(), rng);
        SCOPED_TRACE(describe(f) + ", trial " + std::to_string(trial));
        minimal_cover_stats st;
        expect_minimum(f, primes, &st);
        if (HasFailure())
            return;
        with_core += st.core_columns >= 10 ? 1 : 0;
    }
    EXPECT_GE(with_core, 80); // the sample must actually exercise the search
}

// Larger functions: no oracle, but the cover must be valid, no worse than greedy, and a smaller
// budget may only cost optimality, never validity; a proof with a tiny budget must agree with a
// full run.
TEST(MinimalCoverLarge, ValidAndNoWorseThanGreedyAtAnyBudget)
{
    struct case_t {
        int variables;
        double care, dont_care;
        unsigned seed;
    };
    const case_t cases[] = {
        {8, 0.3, 0.05, 1},  {8, 0.5, 0.05, 2},  {9, 0.5, 0.1, 3},   {10, 0.3, 0.05, 4},
        {10, 0.5, 0.05, 5}, {11, 0.4, 0.05, 6}, {12, 0.3, 0.05, 7}, {12, 0.5, 0.02, 8},
    };
    int unproven_with_tiny_budget = 0;
    for (const auto& c : cases) {
        std::mt19937 rng(c.seed);
        const auto f = random_function(c.variables, c.care, c.dont_care, rng);
        const auto primes = primes_of(f);
        const auto care = f.care();
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.variables) +
                     " variables");
        const int greedy = greedy_terms(primes, care);
        const auto full = minimal_cover(primes, care, c.variables);
        ASSERT_TRUE(is_cover(primes, care, full.chosen));
        EXPECT_LE(static_cast<int>(full.chosen.size()), greedy);
        const auto full_cost =
            std::pair(full.chosen.size(), literals(primes, full.chosen, c.variables));
        for (long long budget : {0LL, 1000LL, 100000LL}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            const auto small = minimal_cover(primes, care, c.variables, {.work_budget = budget});
            ASSERT_TRUE(is_cover(primes, care, small.chosen));
            EXPECT_LE(static_cast<int>(small.chosen.size()), greedy);
            const auto small_cost =
                std::pair(small.chosen.size(), literals(primes, small.chosen, c.variables));
            EXPECT_LE(full_cost, small_cost);
            if (small.proven_minimal) {
                EXPECT_EQ(small_cost, full_cost);
            }
            if (small.terms_proven_minimal) {
                EXPECT_EQ(small.chosen.size(), full.chosen.size());
            }
            // Each run's bound holds for the other run's cover too.
            EXPECT_LE(small.terms_lower_bound, static_cast<int>(full.chosen.size()));
            EXPECT_LE(full.terms_lower_bound, static_cast<int>(small.chosen.size()));
            EXPECT_TRUE(!small.proven_minimal || small.terms_proven_minimal);
            if (budget == 0 && !small.proven_minimal)
                ++unproven_with_tiny_budget;
        }
    }
    // Several of these functions have a cyclic core that no zero-budget run can settle.
    EXPECT_GE(unproven_with_tiny_budget, 3);
}

// The lower bound is a bound at every budget: never above the brute-force minimum, equal to the
// cover's size exactly when the number of terms is proven, and then the cover has the minimum
// number of terms.
TEST(MinimalCoverBound, NeverAboveTheBruteForceMinimumAtAnyBudget)
{
    int unproven = 0, positive_unproven = 0;
    for (const auto& [trial, f] : small_six_variable_functions(4242, 300)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        const int minimum = brute_force_minimum(primes, care, f.variables).first;
        SCOPED_TRACE(describe(f) + ", trial " + std::to_string(trial));
        for (long long budget : {0LL, 1000LL, 30000LL, 1000000LL, minimal_cover_default_budget}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            const auto res = minimal_cover(primes, care, f.variables, {.work_budget = budget});
            ASSERT_TRUE(is_cover(primes, care, res.chosen));
            const int terms = static_cast<int>(res.chosen.size());
            EXPECT_GE(res.terms_lower_bound, 0);
            EXPECT_LE(res.terms_lower_bound, minimum);
            EXPECT_EQ(res.terms_lower_bound == terms, res.terms_proven_minimal);
            if (res.terms_proven_minimal) {
                EXPECT_EQ(terms, minimum);
            } else {
                ++unproven;
                positive_unproven += res.terms_lower_bound > 0 ? 1 : 0;
            }
            if (HasFailure())
                return;
        }
    }
    // Small budgets must leave some results unproven, with a bound that still says something.
    EXPECT_GE(unproven, 50);
    EXPECT_GE(positive_unproven, 50);
}

TEST(MinimalCoverEdge, NoCareMinterms)
{
    const std::vector<cube> primes = {{0b11, 0}, {0b01, 0b10}};
    for (const auto& p : {std::vector<cube>{}, primes}) {
        const auto res = minimal_cover(p, {}, 2);
        EXPECT_TRUE(res.chosen.empty());
        EXPECT_TRUE(res.proven_minimal);
        EXPECT_EQ(res.terms_lower_bound, 0);
    }
}

TEST(MinimalCoverEdge, ZeroVariables)
{
    const auto res = minimal_cover({{0, 0}}, {0}, 0);
    EXPECT_EQ(res.chosen, std::vector<int>{0});
    EXPECT_TRUE(res.proven_minimal);
    EXPECT_EQ(res.terms_lower_bound, 1);
}

// A care minterm that no prime covers has no cover: the call refuses it and names the minterm (the
// first such one in `care`), whatever the budget.
TEST(MinimalCoverEdge, CareMintermWithoutAPrimeIsRejected)
{
    struct case_t {
        std::vector<cube> primes;
        std::vector<std::uint16_t> care;
        int variables;
        std::string minterm;
    };
    const case_t cases[] = {
        {{{0, 0}}, {0, 3}, 2, "3"},
        {{}, {5}, 3, "5"},
        {{{0b01, 0b10}}, {2, 3, 1, 0}, 2, "1"},
        {{{0b0011, 0b0100}, {0, 0b1000}}, {4, 7, 8, 12, 9}, 4, "12"},
    };
    for (const auto& c : cases) {
        for (long long budget : {0LL, minimal_cover_default_budget}) {
            SCOPED_TRACE("minterm " + c.minterm + ", budget " + std::to_string(budget));
            try {
                minimal_cover(c.primes, c.care, c.variables, {.work_budget = budget});
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& error) {
                EXPECT_EQ(std::string(error.what()),
                          "minimal_cover: care minterm " + c.minterm + " has no prime");
            }
        }
    }
}

TEST(MinimalCoverEdge, DuplicatePrimesUseTheEarliestCopy)
{
    // f = a'b' + ab (2 variables): two essential primes, each listed twice and in mixed order.
    const cube low{0, 0b00}, high{0, 0b11};
    const std::vector<cube> primes = {high, low, high, low};
    const auto res = minimal_cover(primes, {0b00, 0b11}, 2);
    EXPECT_EQ(res.chosen, (std::vector<int>{0, 1}));
    EXPECT_TRUE(res.proven_minimal);

    // Every prime listed again, in reverse order, after the originals: the copies change nothing.
    std::mt19937 rng(99);
    const auto f = random_function(6, 0.5, 0.05, rng);
    const auto once = primes_of(f);
    auto twice = once;
    twice.insert(twice.end(), once.rbegin(), once.rend());
    const auto care = f.care();
    const auto a = minimal_cover(once, care, 6);
    const auto b = minimal_cover(twice, care, 6);
    ASSERT_TRUE(is_cover(twice, care, b.chosen));
    EXPECT_EQ(a.chosen, b.chosen);
    EXPECT_EQ(a.proven_minimal, b.proven_minimal);
}

TEST(MinimalCoverEdge, SameInputSameResult)
{
    std::mt19937 rng(7);
    const auto f = random_function(11, 0.5, 0.05, rng);
    const auto primes = primes_of(f);
    const auto care = f.care();
    const auto a = minimal_cover(primes, care, 11, {.work_budget = 2'000'000});
    const auto b = minimal_cover(primes, care, 11, {.work_budget = 2'000'000});
    EXPECT_EQ(a.chosen, b.chosen);
    EXPECT_EQ(a.proven_minimal, b.proven_minimal);
    EXPECT_EQ(a.terms_lower_bound, b.terms_lower_bound);
}

} // namespace
