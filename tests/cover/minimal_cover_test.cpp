#include "minimal_cover.h"

#include "brute_force_cover.h"
#include "cover_greedy_queue.h"
#include "cover_lagrangian.h"
#include "cover_row_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <queue>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace brute_force;

int literals(const std::vector<cube>& primes, const std::vector<int>& chosen, int variables)
{
    int lits = 0;
    for (int i : chosen)
        lits += variables - std::popcount(unsigned{primes[i].dash});
    return lits;
}

// Valid indices, strictly increasing, every care minterm covered.
::testing::AssertionResult is_cover(const std::vector<cube>& primes,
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
            hit = hit || covers(primes[i], m);
        if (!hit)
            return ::testing::AssertionFailure() << "minterm " << m << " not covered";
    }
    return ::testing::AssertionSuccess();
}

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

std::string describe(const function& f)
{
    std::string s = std::to_string(f.variables) + " variables, minterms ";
    for (auto st : f.minterms)
        s += st == state::off ? '0' : st == state::care ? '1' : '-';
    return s;
}

// A sample of `count` random six-variable functions with at most 30 care minterms, so that the
// brute force stays quick, drawn from `seed`; each with the trial it was drawn at.
std::vector<std::pair<int, function>> small_six_variable_functions(unsigned seed, int count)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<int, function>> sample;
    for (int trial = 0; static_cast<int>(sample.size()) < count; ++trial) {
        function f = random_function(6, 0.4, 0.4, rng);
        if (f.care().size() <= 30)
            sample.emplace_back(trial, std::move(f));
    }
    return sample;
}

// `count` random functions, the i-th of `fewest + i % 3` variables, `care_share` of the minterms
// care and 5% don't-care, drawn from `seed`: tables large enough for the heuristic's parts; each
// with the trial it was drawn at.
std::vector<std::pair<int, function>> larger_functions(unsigned seed, int count, int fewest,
                                                       double care_share)
{
    std::mt19937 rng(seed);
    std::vector<std::pair<int, function>> sample;
    for (int trial = 0; trial < count; ++trial)
        sample.emplace_back(trial, random_function(fewest + trial % 3, care_share, 0.05, rng));
    return sample;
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

// No exact search, and heuristic runs too short to prove the small parts, so that every part gets
// the relaxation, however far its bound is.
void relax_every_part(minimal_cover_params& p)
{
    p.exact_column_limit = 0;
    p.lp.least_columns = 0;
    p.lagrangian_part_columns = 1;
    p.large_part_work = 0;
    p.lagrangian.planned_work_per_column = 1;
    p.lagrangian.planned_work_per_entry = 0;
    p.lp.most_lagrangian_gap = 1e9;
}

// Every part through the relaxation, where nothing but its bound and the branch and bound can
// settle it: no exact search (in the branch and bound too), no fixings, no extensions or second
// run.
void settle_only_by_branching(minimal_cover_params& p)
{
    relax_every_part(p);
    p.lp.most_reduced_cost_slack = -1;
    p.lp.most_fixing_gap = -1;
    p.lp.branching.exact_columns = 0;
    p.lagrangian.bound_extension_per_column = 0;
    p.lagrangian.resolve_extension_per_column = 0;
    p.second_run = false;
    p.neighbourhood.work = 0;
}

// Other tuning numbers change how much the search proves, never what it claims: the cover stays
// valid, a proven cover is the brute-force minimum, and the bound stays a bound. With the exact
// search every one of these small functions is proven; without it (a column limit of 0) many are
// not.
TEST(MinimalCoverParams, OtherTuningNumbersKeepTheResultHonest)
{
    struct case_t {
        const char* name;
        minimal_cover_params params;
        bool exact_search_runs;
    };
    auto with = [](auto change) {
        minimal_cover_params p;
        change(p);
        return p;
    };
    // The relaxation's reduced-cost fixing, however far the relaxation's bound is.
    const auto relaxed = [](minimal_cover_params& p) {
        relax_every_part(p);
        p.lp.most_reduced_cost_slack = 1e9;
    };
    const case_t cases[] = {
        {"no exact search", with([](auto& p) { p.exact_column_limit = 0; }), false},
        {"Lagrangian and local search everywhere", with([](auto& p) {
             p.lagrangian_part_columns = 1;
             p.local_search_columns = 1;
         }),
         true},
        {"one local search sample, long runs", with([](auto& p) {
             p.lagrangian_part_columns = 1;
             p.local_search_columns = 1;
             p.local_search_samples = 1;
             p.local_search_work_per_column = 100000;
             p.local_search_share = {1, 1};
         }),
         true},
        {"no exact search, long extensions", with([](auto& p) {
             p.exact_column_limit = 0;
             p.lagrangian.bound_extension_per_column = 100000;
             p.lagrangian.resolve_extension_per_column = 100000;
         }),
         false},
        {"no exact search, re-solves of everything that always run out of work", with([](auto& p) {
             p.exact_column_limit = 0;
             p.lagrangian.resolve_extension_per_column = 100000;
             p.lagrangian.exact_work = 1;
             p.lagrangian.resolve_work = 1;
             p.lagrangian.first_open = 1.0;
             p.lagrangian.most_open = 1.0;
             p.lagrangian.resolve_reduced_cost_limit = 1e9;
         }),
         false},
        {"no exact search, reduced-cost fixing however far the relaxation is", with(relaxed),
         false},
        {"no exact search, reduced-cost searches without work, the table left relaxed however far",
         with([&](auto& p) {
             relaxed(p);
             p.lp.most_resolve_slack = 1e9;
             p.lp.resolve_work_per_column = 0;
         }),
         false},
        {"no exact search, re-solves on the best cover's rows alone", with([](auto& p) {
             p.exact_column_limit = 0;
             p.lagrangian.resolve_extension_per_column = 100000;
             p.lagrangian.resolve_reduced_cost_limit = -1e9;
         }),
         false},
        {"no exact search, neighbourhood re-solves of two rows however near the bound",
         with([](auto& p) {
             p.exact_column_limit = 0;
             p.neighbourhood.least_gap = 0;
             p.neighbourhood.rows = 2;
             p.neighbourhood.work = 20'000;
         }),
         false},
        {"Lagrangian bounds at every node", with([](auto& p) { p.node_lagrangian_columns = 1; }),
         true},
        {"short ascents", with([](auto& p) {
             p.root_ascent = {5, 1.0, 2, 0.0};
             p.node_ascent = {2, 1.0, 1, 0.0};
         }),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int with_core = 0, unproven = 0;
        for (const auto& [trial, f] : small_six_variable_functions(515, 120)) {
            const auto care = f.care();
            const auto primes = primes_of(f);
            const auto [terms, lits] = brute_force_minimum(primes, care, f.variables);
            minimal_cover_stats st;
            const auto res = minimal_cover(primes, care, f.variables, c.params, &st);
            SCOPED_TRACE(describe(f));
            ASSERT_TRUE(is_cover(primes, care, res.chosen));
            EXPECT_LE(res.terms_lower_bound, terms);
            if (res.proven_minimal) {
                EXPECT_EQ(static_cast<int>(res.chosen.size()), terms);
                EXPECT_EQ(literals(primes, res.chosen, f.variables), lits);
            }
            if (c.exact_search_runs) {
                EXPECT_TRUE(res.proven_minimal);
            }
            with_core += st.core_columns > 0 ? 1 : 0;
            unproven += res.proven_minimal ? 0 : 1;
            if (HasFailure())
                return;
        }
        EXPECT_GE(with_core, 20); // the sample must exercise the parts' search
        if (!c.exact_search_runs) {
            EXPECT_GE(unproven, 10);
        }
    }
}

// What runs before the exact search on the parts it takes changes only where it starts: with the
// relaxation first (on every part, after heuristic runs too short to prove it; where its bound
// proves the terms, the exact search is left the fewest literals), and with the large parts'
// heuristic, its second run and re-solves first (on every part), the exact search must still run
// and prove each of these functions, with the terms and literals of the default search (no
// relaxation and no large parts at this size), which proves each too.
TEST(MinimalCoverParams, StepsBeforeTheExactSearchKeepItsAnswerExact)
{
    struct case_t {
        const char* name;
        minimal_cover_params params;
        long long minimal_cover_stats::*work; // the step's work, which must be spent somewhere
    };
    minimal_cover_params relaxed;
    relaxed.lp.least_columns = 0;
    relaxed.lagrangian_part_columns = 1;
    relaxed.lagrangian.planned_work_per_column = 1;
    relaxed.lagrangian.planned_work_per_entry = 0;
    relaxed.lp.most_lagrangian_gap = 1e9;
    minimal_cover_params large;
    large.large_part_columns = 0;
    large.large_part_work = 0;
    large.lagrangian.planned_work_per_column = 200;
    large.second_lagrangian.planned_work_per_column = 200;
    const case_t cases[] = {
        {"the relaxation first", relaxed, &minimal_cover_stats::relaxation_work},
        {"the large parts' heuristic first", large, &minimal_cover_stats::second_run_work},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        for (const auto& [trial, f] : larger_functions(4242, 30, 7, 0.45)) {
            const auto care = f.care();
            const auto primes = primes_of(f);
            SCOPED_TRACE("trial " + std::to_string(trial));
            const auto exact = minimal_cover(primes, care, f.variables, {});
            ASSERT_TRUE(exact.proven_minimal);
            minimal_cover_stats st;
            const auto res = minimal_cover(primes, care, f.variables, c.params, &st);
            ASSERT_TRUE(is_cover(primes, care, res.chosen));
            EXPECT_TRUE(res.proven_minimal);
            EXPECT_EQ(res.chosen.size(), exact.chosen.size());
            EXPECT_EQ(literals(primes, res.chosen, f.variables),
                      literals(primes, exact.chosen, f.variables));
            EXPECT_LE(res.terms_lower_bound, static_cast<int>(exact.chosen.size()));
            ran += st.*c.work > 0 ? 1 : 0;
        }
        EXPECT_GE(ran, 10); // the sample must exercise the step before the search
    }
}

// The branch and bound over the relaxation, in place of every other way to settle a part (no
// exact search, no fixings, no extensions or second run, heuristic runs too short to prove
// anything): what it claims is the brute-force minimum, and what it settles stays unsettled
// without it; on these functions it settles parts with a cover that meets the bound (its proofs
// that no such cover exists are checked on tables of their own).
TEST(MinimalCoverParams, BranchAndBoundClaimsOnlyTheMinimum)
{
    minimal_cover_params params;
    settle_only_by_branching(params);
    minimal_cover_params without = params;
    without.lp.branching.work_per_column = 0;
    int found = 0;
    for (const auto& [trial, f] : small_six_variable_functions(616, 300)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        const int terms = brute_force_minimum(primes, care, f.variables).first;
        minimal_cover_stats st;
        const auto res = minimal_cover(primes, care, f.variables, params, &st);
        SCOPED_TRACE(describe(f));
        ASSERT_TRUE(is_cover(primes, care, res.chosen));
        EXPECT_LE(res.terms_lower_bound, terms);
        if (res.terms_proven_minimal) {
            EXPECT_EQ(static_cast<int>(res.chosen.size()), terms);
        }
        if (st.branching_work > 0 && res.terms_proven_minimal) {
            const auto before = minimal_cover(primes, care, f.variables, without);
            EXPECT_FALSE(before.terms_proven_minimal);
            found += before.chosen.size() > res.chosen.size() ? 1 : 0;
        }
        if (HasFailure())
            return;
    }
    EXPECT_GE(found, 5);
}

// The branch and bound after the heuristic's runs, alone (not where the relaxation runs, no
// fixings, no extensions or second run, so that the cover it starts from is the first run's, up
// to two rows above the bound): what it claims is the minimum (from the default search, which
// proves these functions), with ample work and starved, and with ample work it settles parts
// that stay unsettled without it, with a cover a term fewer, also from two rows above the bound.
TEST(MinimalCoverParams, BranchAndBoundAfterTheRunsClaimsOnlyTheMinimum)
{
    minimal_cover_params ample;
    settle_only_by_branching(ample);
    ample.lp.branch_with_relaxation = false;
    minimal_cover_params starved = ample;
    starved.lp.branching.work_per_column = 2000;
    minimal_cover_params without = ample;
    without.lp.most_gap_after_runs = 0;
    int settled = 0, from_two_rows_above = 0, not_settled_starved = 0;
    for (const auto& [trial, f] : larger_functions(1618, 30, 8, 0.45)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto exact = minimal_cover(primes, care, f.variables, {});
        ASSERT_TRUE(exact.terms_proven_minimal);
        const int minimum = static_cast<int>(exact.chosen.size());
        const auto before = minimal_cover(primes, care, f.variables, without);
        bool settled_starved = false;
        for (const minimal_cover_params* params : {&starved, &ample}) {
            const auto res = minimal_cover(primes, care, f.variables, *params);
            ASSERT_TRUE(is_cover(primes, care, res.chosen));
            EXPECT_LE(res.terms_lower_bound, minimum);
            EXPECT_EQ(res.terms_proven_minimal,
                      res.terms_lower_bound == static_cast<int>(res.chosen.size()));
            if (res.terms_proven_minimal) {
                EXPECT_EQ(static_cast<int>(res.chosen.size()), minimum);
            }
            EXPECT_LE(res.chosen.size(), before.chosen.size());
            EXPECT_GE(res.terms_lower_bound, before.terms_lower_bound);
            const bool settled_here = res.terms_proven_minimal && !before.terms_proven_minimal;
            if (params == &starved) {
                settled_starved = settled_here;
            } else if (settled_here) {
                ++settled;
                from_two_rows_above += before.chosen.size() == res.chosen.size() + 2 ? 1 : 0;
                not_settled_starved += settled_starved ? 0 : 1;
            }
        }
    }
    EXPECT_GE(settled, 5);
    EXPECT_GE(from_two_rows_above, 1);
    EXPECT_GE(not_settled_starved, 1); // the starved searches must give up somewhere
}

// The second run of the heuristic on parts too large for the exact search (here every part, after
// short runs) only adds: the first run's result is the same, so the cover never grows and the
// bound never falls, and on these functions the second run's cover is sometimes the smaller one.
TEST(MinimalCoverBound, SecondRunNeverMakesTheResultWorse)
{
    minimal_cover_params one;
    one.exact_column_limit = 0;
    one.large_part_work = 0;
    one.lagrangian.planned_work_per_column = 100;
    one.lagrangian.planned_work_per_entry = 0;
    one.second_run = false;
    minimal_cover_params two = one;
    two.second_run = true;
    two.second_lagrangian.planned_work_per_column = 100;
    two.second_lagrangian.planned_work_per_entry = 0;
    int fewer_terms = 0;
    for (const auto& [trial, f] : larger_functions(3141, 16, 10, 0.5)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        SCOPED_TRACE("trial " + std::to_string(trial));
        minimal_cover_stats first, both;
        const auto alone = minimal_cover(primes, care, f.variables, one, &first);
        const auto paired = minimal_cover(primes, care, f.variables, two, &both);
        ASSERT_TRUE(is_cover(primes, care, paired.chosen));
        EXPECT_LE(paired.chosen.size(), alone.chosen.size());
        EXPECT_GE(paired.terms_lower_bound, alone.terms_lower_bound);
        EXPECT_LE(paired.terms_lower_bound, static_cast<int>(paired.chosen.size()));
        EXPECT_EQ(first.second_run_work, 0);
        EXPECT_GT(both.second_run_work, 0);
        fewer_terms += paired.chosen.size() < alone.chosen.size() ? 1 : 0;
    }
    EXPECT_GE(fewer_terms, 1);
}

// The extension of a part too large for the exact search (here every part, with a column limit of
// 0, after a short first run) starts from what came before it: more steps for the bound, then
// exact re-solves. Each step may only improve the result: never more terms, never a lower bound.
// On these functions each must also improve some results, or it does nothing. The linear
// relaxation and the neighbourhood re-solve, which would follow, are left out: they are not what is
// measured.
TEST(MinimalCoverBound, ExtensionNeverMakesTheResultWorse)
{
    minimal_cover_params none;
    none.exact_column_limit = 0;
    none.lp.most_columns = 0;
    none.second_run = false;
    none.neighbourhood.work = 0;
    none.large_part_work = 0;
    none.lagrangian.planned_work_per_column = 200;
    none.lagrangian.planned_work_per_entry = 0;
    none.lagrangian.bound_extension_per_column = 0;
    none.lagrangian.resolve_extension_per_column = 0;
    minimal_cover_params bound_only = none;
    bound_only.lagrangian.bound_extension_per_column = 5000;
    minimal_cover_params both = bound_only;
    both.lagrangian.resolve_extension_per_column = 5000;
    int better_bound = 0, fewer_terms_by_bound = 0, fewer_terms_by_resolving = 0;
    for (const auto& [trial, f] : larger_functions(2718, 12, 9, 0.45)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto base = minimal_cover(primes, care, f.variables, none);
        const auto bounded = minimal_cover(primes, care, f.variables, bound_only);
        const auto resolved = minimal_cover(primes, care, f.variables, both);
        ASSERT_TRUE(is_cover(primes, care, bounded.chosen));
        ASSERT_TRUE(is_cover(primes, care, resolved.chosen));
        EXPECT_LE(bounded.chosen.size(), base.chosen.size());
        EXPECT_LE(resolved.chosen.size(), bounded.chosen.size());
        EXPECT_GE(bounded.terms_lower_bound, base.terms_lower_bound);
        EXPECT_EQ(resolved.terms_lower_bound, bounded.terms_lower_bound);
        EXPECT_LE(resolved.terms_lower_bound, static_cast<int>(resolved.chosen.size()));
        better_bound += bounded.terms_lower_bound > base.terms_lower_bound ? 1 : 0;
        fewer_terms_by_bound += bounded.chosen.size() < base.chosen.size() ? 1 : 0;
        fewer_terms_by_resolving += resolved.chosen.size() < bounded.chosen.size() ? 1 : 0;
    }
    EXPECT_GE(better_bound, 6);
    EXPECT_GE(fewer_terms_by_bound, 3);
    EXPECT_GE(fewer_terms_by_resolving, 2);
}

// The Lagrangian heuristic alone on random covering tables (not from functions): its cover is a
// cover, never larger than the start nor smaller than the minimum, and its bound never above the
// minimum.
TEST(MinimalCoverBound, LagrangianHeuristicOnRandomTables)
{
    using cover_detail::table;
    std::mt19937 rng(31337);
    for (int trial = 0; trial < 400; ++trial) {
        const int C = 8 + trial % 15, R = C + static_cast<int>(rng() % (3 * C));
        table t;
        t.cr.resize(C);
        for (int r = 0; r < R; ++r) {
            std::vector<int> cols;
            const int size = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < size; ++k)
                cols.push_back(static_cast<int>(rng() % C));
            std::sort(cols.begin(), cols.end());
            cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
            t.rc.push_back(cols);
            t.lits.push_back(static_cast<int>(rng() % 5));
        }
        for (int c = 0; c < C; ++c) { // every column needs a row
            bool covered = false;
            for (const auto& cols : t.rc)
                covered = covered || std::find(cols.begin(), cols.end(), c) != cols.end();
            if (!covered) {
                t.rc.push_back({c});
                t.lits.push_back(1);
            }
        }
        for (int r = 0; r < t.rows(); ++r)
            for (int c : t.rc[r])
                t.cr[c].push_back(r);
        std::vector<unsigned> mask(t.rows(), 0);
        for (int r = 0; r < t.rows(); ++r)
            for (int c : t.rc[r])
                mask[r] |= 1u << c;
        const unsigned all = (1u << C) - 1;
        const int minimum = minimum_rows(t);
        std::vector<int> start; // every row: a cover, seldom a good one
        for (int r = 0; r < t.rows(); ++r)
            start.push_back(r);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const cover_detail::lagrangian_budget budgets[] = {
            {0, 0, 0}, {5000, 0, 0}, {2000000, 0, 0}, {0, 5000, 5000}, {200000, 400000, 400000}};
        for (const cover_detail::lagrangian_budget& budget : budgets) {
            cover_detail::work_meter wm{1LL << 40};
            const auto res = cover_detail::lagrangian_cover(t, start, budget, wm);
            unsigned got = 0;
            for (std::size_t k = 0; k < res.cover.size(); ++k) {
                ASSERT_GE(res.cover[k], 0);
                ASSERT_LT(res.cover[k], t.rows());
                if (k > 0) {
                    ASSERT_LT(res.cover[k - 1], res.cover[k]);
                }
                got |= mask[res.cover[k]];
            }
            EXPECT_EQ(got, all);
            EXPECT_GE(static_cast<int>(res.cover.size()), minimum);
            EXPECT_LE(res.cover.size(), start.size());
            EXPECT_LE(std::ceil(res.bound - 1e-6), minimum);
            if (HasFailure())
                return;
        }
    }
}

// The interlude between the rounds and the extension sees the best cover, rows ascending, and the
// bound so far. One that only looks changes nothing, neither the result nor the work; one whose
// bound proves the cover it was given stops the heuristic there, before the extension, and so
// does one that hands back a smaller cover with a bound that proves it: that cover is the result.
TEST(MinimalCoverBound, InterludeBeforeTheExtension)
{
    const minimal_cover_params params;
    int stopped_early = 0, improved_by_extension = 0;
    for (const auto& [trial, f] : larger_functions(8080, 12, 9, 0.45)) {
        const auto care = f.care();
        const auto primes = primes_of(f);
        cover_detail::table t;
        t.cr.resize(care.size());
        for (const cube& p : primes) {
            std::vector<int> cols;
            for (std::size_t c = 0; c < care.size(); ++c)
                if (covers(p, care[c]))
                    cols.push_back(static_cast<int>(c));
            if (cols.empty())
                continue;
            for (int c : cols)
                t.cr[c].push_back(t.rows());
            t.rc.push_back(cols);
            t.lits.push_back(0);
        }
        std::vector<int> start(t.rows());
        std::iota(start.begin(), start.end(), 0);
        const cover_detail::lagrangian_budget budget{200'000, 300'000, 300'000, true};
        SCOPED_TRACE("trial " + std::to_string(trial));
        auto run = [&](const cover_detail::interlude_fn& interlude, long long& work) {
            cover_detail::work_meter wm{1LL << 40};
            const auto res = cover_detail::lagrangian_cover(t, start, budget, wm, {},
                                                            params.lagrangian, interlude);
            work = wm.used;
            return res;
        };
        long long plain_work = 0, looking_work = 0, proving_work = 0, smaller_work = 0;
        const auto plain = run({}, plain_work);
        int calls = 0;
        const auto looking = run(
            [&](std::vector<int>& cover, double bound) {
                ++calls;
                EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
                EXPECT_LE(bound, static_cast<double>(cover.size()));
                return bound;
            },
            looking_work);
        EXPECT_EQ(looking.cover, plain.cover);
        EXPECT_EQ(looking.bound, plain.bound);
        EXPECT_EQ(looking_work, plain_work);
        if (calls == 0) // proven by the rounds: nothing for an interlude to do
            continue;
        std::vector<int> given;
        const auto proving = run(
            [&](std::vector<int>& cover, double) {
                given = cover;
                return static_cast<double>(cover.size());
            },
            proving_work);
        EXPECT_EQ(proving.cover, given);
        EXPECT_LE(proving_work, plain_work);
        stopped_early += proving_work < plain_work ? 1 : 0;
        // Handing back the plain run's final cover, with a bound that proves it, must end there.
        const auto shrunk = run(
            [&](std::vector<int>& cover, double) {
                cover = plain.cover;
                return static_cast<double>(cover.size());
            },
            smaller_work);
        EXPECT_EQ(shrunk.cover, plain.cover);
        EXPECT_EQ(smaller_work, proving_work); // stopped where the proving interlude stopped
        improved_by_extension += plain.cover.size() < given.size() ? 1 : 0;
    }
    EXPECT_GE(stopped_early, 3);
    EXPECT_GE(improved_by_extension, 1); // else the cover handed back was the one already held
}

// The grouped sums of the subgradient steps against the plain row-by-row sums they replace: the
// same bits for every row, whatever the rows' lengths and order, and the negative rows listed in
// row order.
TEST(MinimalCoverBound, GroupedReducedCostsEqualTheRowByRowSums)
{
    std::mt19937 rng(2718);
    std::uniform_real_distribution<double> multiplier(0.0, 0.4);
    for (int trial = 0; trial < 50; ++trial) {
        const int cols = 1 + trial * 7, rows = static_cast<int>(rng() % 300);
        std::vector<std::vector<int>> rc(rows);
        for (auto& row : rc) {
            const int length = static_cast<int>(rng() % 20);
            for (int k = 0; k < length; ++k)
                row.push_back(static_cast<int>(rng() % cols));
        }
        std::vector<double> u(cols), base(rows), grouped(rows, 99.0);
        for (double& x : u)
            x = multiplier(rng);
        for (double& x : base)
            x = 1.0 + multiplier(rng);
        const cover_detail::row_groups groups(rows,
                                              [&rc](int r) { return std::span<const int>(rc[r]); });
        groups.reduced_costs([&base](int r) { return base[r]; }, u, grouped);
        std::vector<int> negative, expected_negative;
        cover_detail::negative_rows(grouped, negative);
        long long entries = 0;
        for (int r = 0; r < rows; ++r) {
            double cost = base[r];
            for (int c : rc[r])
                cost -= u[c];
            ASSERT_EQ(std::bit_cast<std::uint64_t>(cost), std::bit_cast<std::uint64_t>(grouped[r]))
                << "trial " << trial << " row " << r;
            if (cost < 0)
                expected_negative.push_back(r);
            entries += static_cast<long long>(rc[r].size());
        }
        EXPECT_EQ(negative, expected_negative) << "trial " << trial;
        EXPECT_EQ(groups.entries(), entries);
    }
    // A reduced cost of exactly zero is not negative: such a row adds nothing to the subgradient.
    std::vector<int> negative;
    cover_detail::negative_rows({0.0, -0.25, 0.75, -0.0}, negative);
    EXPECT_EQ(negative, std::vector<int>{1});
}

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
