// The Lagrangian heuristic (cover_lagrangian.h): through minimal_cover, its second run and its
// extension only improve the result; alone on covering tables, its cover and bound against the
// fewest rows, and the interlude between its rounds and its extension.
#include "brute_force_cover.h"
#include "cover_functions.h"
#include "cover_lagrangian.h"
#include "cover_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace brute_force;
using cover_functions::is_cover;
using cover_functions::larger_functions;
using cover_tables::minimum_rows;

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

} // namespace
