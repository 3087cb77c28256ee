// minimal_cover's tuning numbers (minimal_cover_params): other numbers change how much the search
// proves, never what it claims; the steps before the exact search keep its answer exact; the
// branch and bound over the relaxation and after the heuristic's runs claims only the minimum.
#include "minimal_cover.h"

#include "brute_force_cover.h"
#include "cover_functions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace brute_force;
using cover_functions::describe;
using cover_functions::is_cover;
using cover_functions::larger_functions;
using cover_functions::literals;
using cover_functions::small_six_variable_functions;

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

} // namespace
