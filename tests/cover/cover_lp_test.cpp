// The linear relaxation of the covering table (cover_lp.h): its odd-cycle cuts, its bound, the
// fixing of the rows it sets near 1 and by its reduced costs, and the exact search's first-found
// mode that the fixings use.
#include "cover_internal.h"
#include "cover_lp.h"
#include "cover_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using cover_detail::cover_cut;
using cover_detail::table;
using cover_tables::is_cover;
using cover_tables::minimum_rows;
using cover_tables::random_table;
using cover_tables::table_of;

constexpr work_share whole{1, 1}; // the relaxations' full planned work

// A separator of odd-set cuts: the cycles' or the elimination's.
using separator = void (*)(const table&, const std::vector<double>&, const lp_params&,
                           cover_detail::odd_set_cuts&, long long&);

// The cuts of x that `separate` finds, not in `known`, which gains them.
std::vector<cover_cut> cuts_of(separator separate, const table& t, const std::vector<double>& x,
                               const lp_params& params, std::set<std::vector<int>>& known)
{
    cover_detail::odd_set_cuts found(t, x, params, known);
    long long work = 0;
    separate(t, x, params, found, work);
    return found.take(known);
}

// A table of odd cycles of columns, one after the other, each pair of neighbours covered by a row
// of its own.
table odd_cycles(const std::vector<int>& lengths)
{
    std::vector<std::vector<int>> rows;
    int first = 0;
    for (int length : lengths) {
        for (int k = 0; k < length; ++k) {
            const int a = first + k, b = first + (k + 1) % length;
            rows.push_back({std::min(a, b), std::max(a, b)});
        }
        first += length;
    }
    return table_of(first, rows);
}

double left_side(const cover_cut& cut, const std::vector<double>& x)
{
    double s = 0;
    for (std::size_t k = 0; k < cut.rows.size(); ++k)
        s += cut.coefs[k] * x[cut.rows[k]];
    return s;
}

// Cuts of the relaxation's solution (without cuts) on small random tables around an odd cycle of
// three, five or nine columns, by either separator: each cut holds for every cover (all subsets of
// rows checked), is violated at the solution by the least violation asked for, and is found once:
// the same solution again gives nothing new.
TEST(CoverLp, OddSetCutsHoldForEveryCoverAndCutTheirPoint)
{
    const struct {
        const char* name;
        separator separate;
    } separators[] = {{"cycles", cover_detail::add_odd_cycle_cuts},
                      {"elimination", cover_detail::add_zero_half_cuts}};
    for (const auto& [name, separate] : separators) {
        SCOPED_TRACE(name);
        std::mt19937 rng(1201);
        minimal_cover_params params;
        params.lp.cut_rounds = 0;
        params.lp.zero_half_rounds = 0;
        int cuts_found = 0;
        for (int trial = 0; trial < 300; ++trial) {
            const int cycle = trial % 3 == 0 ? 5 : trial % 3 == 1 ? 3 : 9;
            const int cols = std::max(cycle, 5 + trial % 8);
            const table t =
                random_table(cols, static_cast<int>(rng() % 6), rng, trial % 2 ? 2 : 3, cycle);
            if (t.rows() > 16) // every subset of the rows is tried
                continue;
            long long work = 0;
            const std::vector<double> x =
                cover_detail::solve_relaxation(t, t.rows() + 1, params.lp, 1LL << 40, work).x;
            std::set<std::vector<int>> known;
            const std::vector<cover_cut> cuts = cuts_of(separate, t, x, params.lp, known);
            SCOPED_TRACE("trial " + std::to_string(trial));
            std::vector<std::vector<double>> covers; // as points: 1 on the cover's rows
            for (unsigned subset = 0; !cuts.empty() && subset < (1u << t.rows()); ++subset) {
                std::vector<int> rows;
                for (int r = 0; r < t.rows(); ++r)
                    if (subset >> r & 1)
                        rows.push_back(r);
                if (!is_cover(t, rows))
                    continue;
                covers.emplace_back(t.rows(), 0.0);
                for (int r : rows)
                    covers.back()[r] = 1.0;
            }
            for (const cover_cut& cut : cuts) {
                ASSERT_EQ(cut.rows.size(), cut.coefs.size());
                EXPECT_TRUE(std::is_sorted(cut.rows.begin(), cut.rows.end()));
                EXPECT_GE(cut.rhs, 2);
                EXPECT_LE(left_side(cut, x), cut.rhs - params.lp.least_violation + 1e-12);
                for (const auto& cover : covers)
                    ASSERT_GE(left_side(cut, cover), cut.rhs) << "a cover violates the cut";
            }
            EXPECT_TRUE(cuts_of(separate, t, x, params.lp, known).empty());
            cuts_found += static_cast<int>(cuts.size());
            if (HasFailure())
                return;
        }
        EXPECT_GE(cuts_found, 80);
    }
}

// Two triangles and a five-cycle of columns, each pair of neighbours covered by a row of its own:
// the relaxation covers each cycle with halves, 5.5 rows in all, which rounds up to 6; every cover
// needs one row more than half of each cycle, 7, and the cycles' cuts raise the bound to prove it.
TEST(CoverLp, CutsRaiseOddCyclesToTheirMinimum)
{
    const table t = odd_cycles({3, 3, 5});
    const int minimum = 7;
    ASSERT_EQ(minimum_rows(t), minimum);
    minimal_cover_params params;
    long long work = 0;
    const auto with_cuts = cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
    EXPECT_EQ(with_cuts.cuts, 3);
    EXPECT_GT(with_cuts.bound, minimum - 1 + 1e-3);
    EXPECT_LE(with_cuts.bound, minimum + 1e-9);
    params.lp.cut_rounds = 0;
    params.lp.zero_half_rounds = 0;
    const auto without = cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
    EXPECT_EQ(without.cuts, 0);
    EXPECT_NEAR(without.bound, 5.5, 0.05);
    EXPECT_GT(work, 0);
}

// Two cycles of nine columns: the relaxation is 9, a whole number, and every cover needs 10. The
// cycles are too long for the cycle search; the elimination finds them once the bound is that
// close below 10, and their cuts prove it.
TEST(CoverLp, EliminationFindsTheLongOddCycles)
{
    const table t = odd_cycles({9, 9});
    const int minimum = 10;
    ASSERT_EQ(minimum_rows(t), minimum);
    minimal_cover_params params;
    long long work = 0;
    const auto with_elimination =
        cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
    EXPECT_EQ(with_elimination.cuts, 2);
    EXPECT_GT(with_elimination.bound, minimum - 1 + 1e-3);
    EXPECT_LE(with_elimination.bound, minimum + 1e-9);
    params.lp.zero_half_rounds = 0;
    const auto cycles_alone =
        cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
    EXPECT_EQ(cycles_alone.cuts, 0);
    EXPECT_NEAR(cycles_alone.bound, 9.0, 0.05);
}

// On random tables the bound never exceeds the minimum, however the relaxation is run, and its
// solution stays within [0, 1]; with the default plan it rounds up to the minimum on most tables
// of this size.
TEST(CoverLp, BoundNeverAboveTheMinimum)
{
    std::mt19937 rng(4243);
    struct plan_t {
        const char* name;
        int first_iterations, cut_rounds, round_iterations, restart_every;
    };
    const plan_t plans[] = {{"default", 1000, 2, 1000, 200},
                            {"no cuts", 1000, 0, 1000, 200},
                            {"short, restarted often", 20, 3, 10, 3},
                            {"one iteration", 1, 1, 1, 1}};
    int rounded_to_minimum = 0;
    const int trials = 200;
    for (int trial = 0; trial < trials; ++trial) {
        const int cols = 6 + trial % 14;
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
        const int minimum = minimum_rows(t);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const plan_t& plan : plans) {
            SCOPED_TRACE(plan.name);
            minimal_cover_params params;
            params.lp.first_iterations = plan.first_iterations;
            params.lp.cut_rounds = plan.cut_rounds;
            params.lp.round_iterations = plan.round_iterations;
            params.lp.restart_every = plan.restart_every;
            long long work = 0;
            // A target above the minimum: nothing may stop the rounds early.
            const auto lp =
                cover_detail::solve_relaxation(t, minimum + 5, params.lp, 1LL << 40, work);
            ASSERT_EQ(lp.x.size(), static_cast<std::size_t>(t.rows()));
            EXPECT_LE(lp.bound, minimum + 1e-9);
            EXPECT_GE(lp.bound, 0.0);
            for (double v : lp.x) {
                EXPECT_GE(v, 0.0);
                EXPECT_LE(v, 1.0);
            }
            if (plan.first_iterations == 1000 && plan.cut_rounds == 2 &&
                std::ceil(lp.bound - 1e-6) == minimum)
                ++rounded_to_minimum;
        }
        if (HasFailure())
            return;
    }
    EXPECT_GE(rounded_to_minimum, trials * 3 / 4);
}

// The fixing on random tables: the cover stays a cover and never grows; a solution that is 1 on a
// minimum cover's rows fixes them all and gives that cover back when the start is larger.
TEST(CoverLp, FixingKeepsACoverAndFollowsTheSolution)
{
    std::mt19937 rng(977);
    const minimal_cover_params params;
    int shrunk_by_random_points = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const int cols = 6 + trial % 12;
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
        std::vector<int> every_row(t.rows());
        for (int r = 0; r < t.rows(); ++r)
            every_row[r] = r;
        SCOPED_TRACE("trial " + std::to_string(trial));
        // A minimum cover, from the exact search.
        std::vector<int> minimum;
        cover_detail::work_meter meter{1LL << 40};
        ASSERT_TRUE(
            cover_detail::fewest_terms_cover(t, t.rows(), 1LL << 40, minimum, meter, params));
        ASSERT_EQ(static_cast<int>(minimum.size()), minimum_rows(t));
        if (minimum.size() < every_row.size()) {
            std::vector<double> on_minimum(t.rows(), 0.0);
            for (int r : minimum)
                on_minimum[r] = 1.0;
            std::vector<int> cover = every_row;
            EXPECT_TRUE(cover_detail::fewer_rows_by_lp_fixing(t, on_minimum, cover, params, meter));
            EXPECT_EQ(cover, minimum);
        }
        std::vector<double> point(t.rows());
        for (double& v : point)
            v = static_cast<double>(rng() % 11) / 10;
        std::vector<int> cover = every_row;
        const bool shrank = cover_detail::fewer_rows_by_lp_fixing(t, point, cover, params, meter);
        EXPECT_TRUE(is_cover(t, cover));
        EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
        EXPECT_EQ(shrank, cover.size() < every_row.size());
        shrunk_by_random_points += shrank ? 1 : 0;
        if (HasFailure())
            return;
    }
    EXPECT_GE(shrunk_by_random_points, 50);
}

// Two tables side by side, the columns and rows of `b` after those of `a`.
table side_by_side(const table& a, const table& b)
{
    std::vector<std::vector<int>> rows = a.rc;
    for (std::vector<int> cols : b.rc) {
        for (int& c : cols)
            c += a.cols();
        rows.push_back(std::move(cols));
    }
    return table_of(a.cols() + b.cols(), rows);
}

// Cuts carried from a table of two independent parts to a sub-table of its first part, some of
// whose rows are taken and some gone, the second part's rows being elsewhere: every carried cut
// holds for every cover of the sub-table (all subsets of its rows checked). Besides the
// relaxation's binding cuts, two cuts that every cover satisfies are carried: the first part's
// rows summing to its minimum, which holds for the sub-table only once the taken rows come off
// the right side, and all rows summing to both minima, which must not be carried at all.
TEST(CoverLp, CarriedCutsHoldForTheSubTablesCovers)
{
    std::mt19937 rng(7301);
    const minimal_cover_params params;
    int cuts_checked = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const int cols_a = 5 + trial % 6, cols_b = 3 + trial / 6 % 4;
        const table a =
            random_table(cols_a, static_cast<int>(rng() % cols_a), rng, 3, trial % 2 ? 5 : 3);
        const table b = random_table(cols_b, 0, rng);
        if (a.rows() > 14)
            continue;
        const table t = side_by_side(a, b);
        long long work = 0;
        const auto lp = cover_detail::solve_relaxation(t, t.rows() + 1, params.lp, 1LL << 40, work);
        cover_detail::lp_cuts cuts = lp.binding;
        cover_cut first_part{{}, {}, minimum_rows(a)}, both{{}, {}, minimum_rows(t)};
        for (int r = 0; r < t.rows(); ++r) {
            if (r < a.rows()) {
                first_part.rows.push_back(r);
                first_part.coefs.push_back(1);
            }
            both.rows.push_back(r);
            both.coefs.push_back(1);
        }
        cuts.cuts.insert(cuts.cuts.end(), {first_part, both});
        cuts.y.insert(cuts.y.end(), {0.5, 0.5});

        // Each row of the first part taken, gone or kept at random.
        std::vector<char> row_alive(t.rows(), 0), col_alive(t.cols(), 0);
        std::fill(col_alive.begin(), col_alive.begin() + a.cols(), 1);
        cover_detail::row_fate fate;
        fate.mapped.assign(t.rows(), cover_detail::row_fate::elsewhere);
        for (int r = 0; r < a.rows(); ++r) {
            const unsigned pick = rng() % 5;
            fate.mapped[r] = pick == 0   ? cover_detail::row_fate::taken
                             : pick == 1 ? cover_detail::row_fate::gone
                                         : fate.mapped[r];
            row_alive[r] = pick >= 2;
            if (pick == 0)
                for (int c : t.rc[r])
                    col_alive[c] = 0;
        }
        cover_detail::work_meter meter{1LL << 40};
        const cover_detail::part sub = cover_detail::restrict_to(t, row_alive, col_alive, meter);
        for (int r = 0; r < a.rows(); ++r)
            if (row_alive[r])
                fate.mapped[r] = cover_detail::row_fate::gone; // unless the sub-table has it
        for (std::size_t r = 0; r < sub.parent_row.size(); ++r)
            fate.mapped[sub.parent_row[r]] = static_cast<int>(r);
        cover_detail::lp_cuts carried;
        cover_detail::carry_cuts(cuts, fate, 0, carried, work);
        ASSERT_EQ(carried.cuts.size(), carried.y.size());
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (unsigned subset = 0; subset < (1u << sub.t.rows()); ++subset) {
            std::vector<int> rows;
            std::vector<double> point(sub.t.rows(), 0.0);
            for (int r = 0; r < sub.t.rows(); ++r)
                if (subset >> r & 1) {
                    rows.push_back(r);
                    point[r] = 1.0;
                }
            if (!is_cover(sub.t, rows))
                continue;
            for (const cover_cut& cut : carried.cuts)
                ASSERT_GE(left_side(cut, point), cut.rhs) << "a cover violates a carried cut";
        }
        for (const cover_cut& cut : carried.cuts) {
            EXPECT_TRUE(std::is_sorted(cut.rows.begin(), cut.rows.end()));
            EXPECT_GE(cut.rhs, 1);
            for (int coef : cut.coefs)
                EXPECT_LE(coef, cut.rhs);
        }
        cuts_checked += static_cast<int>(carried.cuts.size());
        if (HasFailure())
            return;
    }
    EXPECT_GE(cuts_checked, 200);
}

// The exact search stopping at its first cover answers the same question as the full search:
// whether a cover within the limit exists, and if so it returns one within the limit. Also on
// tables of two independent parts, where a first cover of one part must leave the other the rows
// its minimum needs, not the rows its bound promises.
TEST(CoverLp, FirstFoundSearchAnswersWhetherACoverFits)
{
    std::mt19937 rng(5150);
    const minimal_cover_params params;
    for (int trial = 0; trial < 1000; ++trial) {
        const bool two_parts = trial % 2 == 1;
        table t;
        int minimum = 0;
        if (two_parts) {
            const int cols_a = 5 + trial % 7, cols_b = 5 + trial / 2 % 7;
            const table a = random_table(cols_a, cols_a + static_cast<int>(rng() % cols_a), rng, 4);
            const table b = random_table(cols_b, cols_b + static_cast<int>(rng() % cols_b), rng);
            t = side_by_side(a, b);
            minimum = minimum_rows(a) + minimum_rows(b);
        } else {
            const int cols = 6 + trial / 2 % 14;
            t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
            minimum = minimum_rows(t);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (int limit : {minimum - 1, minimum, minimum + 1, minimum + 3}) {
            std::vector<int> out;
            cover_detail::work_meter meter{1LL << 40};
            const auto outcome =
                cover_detail::cover_within_rows(t, limit, 1LL << 40, out, meter, params, true);
            EXPECT_EQ(outcome, limit >= minimum ? cover_detail::row_limit_search::found
                                                : cover_detail::row_limit_search::none)
                << "limit " << limit;
            if (outcome == cover_detail::row_limit_search::found) {
                EXPECT_TRUE(is_cover(t, out));
                EXPECT_LE(static_cast<int>(out.size()), limit);
            }
        }
        if (HasFailure())
            return;
    }
}

// Reduced-cost fixing, with no limit on the bound's distance, settles every small random table at
// its minimum whatever the relaxation reached (few or many iterations, cuts or none): the rows it
// rules out or fixes must agree with every smaller cover, or the search misses the minimum or
// "proves" a cover that is not one.
TEST(CoverLp, ReducedCostFixingSettlesAtTheMinimum)
{
    std::mt19937 rng(2718);
    struct plan_t {
        int first_iterations, cut_rounds;
    };
    const plan_t plans[] = {{20, 0}, {200, 0}, {1000, 2}};
    for (int trial = 0; trial < 200; ++trial) {
        const int cols = 6 + trial % 14;
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
        const int minimum = minimum_rows(t);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const plan_t& plan : plans) {
            minimal_cover_params params;
            params.lp.first_iterations = plan.first_iterations;
            params.lp.cut_rounds = plan.cut_rounds;
            params.lp.most_reduced_cost_slack = 1e9;
            long long work = 0;
            const auto lp =
                cover_detail::solve_relaxation(t, minimum + 5, params.lp, 1LL << 40, work);
            ASSERT_EQ(lp.reduced.size(), static_cast<std::size_t>(t.rows()));
            std::vector<int> cover(t.rows());
            for (int r = 0; r < t.rows(); ++r)
                cover[r] = r;
            cover_detail::work_meter meter{1LL << 40};
            EXPECT_TRUE(cover_detail::settle_by_reduced_costs(t, lp, cover, params, whole, meter))
                << plan.first_iterations << " iterations";
            EXPECT_TRUE(is_cover(t, cover));
            EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
            EXPECT_EQ(static_cast<int>(cover.size()), minimum);
        }
        if (HasFailure())
            return;
    }
}

// Two triangles without their cuts: the relaxation is 3 (every row at 1/2), the minimum 4, so the
// bound alone leaves a cover of 4 unproven; the search on the rows the reduced costs leave shows
// that no cover of 3 exists. Given no work, the search gives up at once, and then the relaxation
// of the table it left, with the triangles' cuts, shows it. With a bound further off than the
// slack allowed, or with no work and no relaxation of the table left, nothing is settled.
TEST(CoverLp, ReducedCostFixingProvesWhatTheBoundRoundsShortOf)
{
    const table t = table_of(6, {{0, 1}, {1, 2}, {0, 2}, {3, 4}, {4, 5}, {3, 5}});
    minimal_cover_params params;
    lp_params without_cuts = params.lp;
    without_cuts.cut_rounds = 0;
    without_cuts.zero_half_rounds = 0;
    without_cuts.first_iterations = 2000;
    long long work = 0;
    const auto lp = cover_detail::solve_relaxation(t, 10, without_cuts, 1LL << 40, work);
    ASSERT_NEAR(lp.bound, 3.0, 1e-3);
    const std::vector<int> four = {0, 1, 3, 4};
    const auto settles = [&](const minimal_cover_params& tried) {
        std::vector<int> cover = four;
        cover_detail::work_meter meter{1LL << 40};
        const bool settled =
            cover_detail::settle_by_reduced_costs(t, lp, cover, tried, whole, meter);
        EXPECT_EQ(cover, four);
        return settled;
    };
    EXPECT_TRUE(settles(params));
    minimal_cover_params far_off = params;
    far_off.lp.most_reduced_cost_slack = -1.0;
    EXPECT_FALSE(settles(far_off));
    minimal_cover_params no_work = params;
    no_work.lp.resolve_work_per_column = 0;
    EXPECT_TRUE(settles(no_work));
    no_work.lp.most_resolve_slack = -1.0;
    EXPECT_FALSE(settles(no_work));
}

// With the searches starved (no work, or a few units per column, so that the first one gives up
// and the second, on the smaller table, sometimes finishes) and the relaxation of the table left
// allowed at any distance, a cover one row above the minimum is never "proven": the relaxation's
// bound and its second fixing must hold for every smaller cover, so the only way to settle is to
// find one, and what is found is a cover with no more rows than asked for.
TEST(CoverLp, RelaxingWhatIsLeftNeverProvesTooMuch)
{
    std::mt19937 rng(1414);
    for (int trial = 0; trial < 200; ++trial) {
        const int cols = 6 + trial % 14;
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
        const int minimum = minimum_rows(t);
        SCOPED_TRACE("trial " + std::to_string(trial));
        minimal_cover_params params;
        params.lp.most_reduced_cost_slack = 1e9;
        long long work = 0;
        const auto lp = cover_detail::solve_relaxation(t, minimum + 5, params.lp, 1LL << 40, work);
        std::vector<int> cover(t.rows());
        for (int r = 0; r < t.rows(); ++r)
            cover[r] = r;
        cover_detail::work_meter meter{1LL << 40};
        ASSERT_TRUE(cover_detail::settle_by_reduced_costs(t, lp, cover, params, whole, meter));
        ASSERT_EQ(static_cast<int>(cover.size()), minimum);
        int extra = 0; // the first row not in the minimum (the cover is ascending)
        while (extra < minimum && cover[extra] == extra)
            ++extra;
        if (extra == t.rows())
            continue; // every row is in the minimum: no cover has one row more
        cover.insert(cover.begin() + extra, extra);
        params.lp.most_resolve_slack = 1e9;
        for (const long long work_per_column : {0, 3, 30}) {
            params.lp.resolve_work_per_column = work_per_column;
            std::vector<int> settled_cover = cover;
            const bool settled =
                cover_detail::settle_by_reduced_costs(t, lp, settled_cover, params, whole, meter);
            EXPECT_TRUE(is_cover(t, settled_cover)) << work_per_column << " per column";
            EXPECT_GE(static_cast<int>(settled_cover.size()), minimum);
            EXPECT_LE(settled_cover.size(), cover.size());
            if (settled) {
                EXPECT_EQ(static_cast<int>(settled_cover.size()), minimum)
                    << work_per_column << " per column";
            }
        }
        if (HasFailure())
            return;
    }
}

// The branch and bound over the relaxation, with ample work, answers whether a cover of a given
// number of rows exists, on tables of one part and of two independent parts (where the first part
// must leave the second the rows its minimum needs), whatever the rows' literals (it counts rows
// only) and however roughly its relaxations are solved: the pruning and the fixing by reduced
// costs must hold for every cover. With every part through the relaxation, or the small ones to
// the exact search, and the root's two branches at the same time or one after the other. Starved
// of work, it may give up, but what it finds is a cover within the limit and what it proves
// absent is absent; allowed no depth, it gives up.
TEST(CoverLp, BranchingAnswersWhetherACoverFits)
{
    std::mt19937 rng(4242);
    struct plan_t {
        int node_iterations, cut_rounds, exact_columns;
        bool parallel_root;
        bool gives_up_at_once = false; // projects every tree past its work from the start
    };
    const plan_t plans[] = {{20, 0, 0, true},
                            {200, 1, 0, true},
                            {200, 1, 0, false},
                            {200, 1, 5, true},
                            {200, 1, 0, true, true}};
    for (int trial = 0; trial < 150; ++trial) {
        table t;
        int minimum = 0;
        if (trial % 3 == 2) {
            // Odd cycles leave the relaxation of each part below its minimum.
            const int cols_a = 5 + trial % 6, cols_b = 5 + trial / 3 % 6;
            const table a = random_table(cols_a, static_cast<int>(rng() % cols_a), rng, 3, 5);
            const table b = random_table(cols_b, static_cast<int>(rng() % cols_b), rng, 3, 5);
            t = side_by_side(a, b);
            minimum = minimum_rows(a) + minimum_rows(b);
        } else {
            const int cols = 6 + trial % 14;
            t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng);
            minimum = minimum_rows(t);
        }
        if (trial % 2 == 1)
            for (int& lits : t.lits)
                lits = static_cast<int>(rng() % 6);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const plan_t& plan : plans) {
            minimal_cover_params params;
            params.lp.first_iterations = plan.node_iterations;
            params.lp.cut_rounds = plan.cut_rounds;
            params.lp.branching.node_first_iterations = plan.node_iterations;
            params.lp.branching.node_cut_rounds = plan.cut_rounds;
            params.lp.branching.exact_columns = plan.exact_columns;
            params.lp.branching.parallel_root = plan.parallel_root;
            if (plan.gives_up_at_once) {
                params.lp.branching.projection_from = 0;
                params.lp.branching.most_projected_work = 1e-30;
            }
            long long work = 0;
            const auto lp = cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
            for (int rows : {minimum - 1, minimum, minimum + 1}) {
                for (const long long work_limit : {1LL << 40, 3000LL, 0LL}) {
                    std::vector<int> cover = {-1};
                    const auto outcome = cover_detail::cover_by_lp_branching(
                        t, lp, rows, params, work_limit, cover, work);
                    using cover_detail::row_limit_search;
                    if (work_limit == 1LL << 40 && !plan.gives_up_at_once) {
                        EXPECT_EQ(outcome, rows >= minimum ? row_limit_search::found
                                                           : row_limit_search::none)
                            << rows << " rows, plan " << plan.node_iterations << " "
                            << plan.parallel_root;
                    } else if (work_limit == 0) {
                        EXPECT_EQ(outcome, row_limit_search::gave_up);
                    }
                    EXPECT_FALSE(outcome == row_limit_search::none && rows >= minimum);
                    if (outcome == row_limit_search::found) {
                        EXPECT_TRUE(is_cover(t, cover));
                        EXPECT_TRUE(std::is_sorted(cover.begin(), cover.end()));
                        EXPECT_LE(static_cast<int>(cover.size()), rows);
                    } else {
                        EXPECT_EQ(cover, std::vector<int>{-1}) << "changed without a cover";
                    }
                }
            }
            minimal_cover_params shallow = params;
            shallow.lp.branching.most_depth = 0;
            std::vector<int> cover;
            EXPECT_EQ(cover_detail::cover_by_lp_branching(t, lp, minimum, shallow, 1LL << 40, cover,
                                                          work),
                      cover_detail::row_limit_search::gave_up);
        }
        if (HasFailure())
            return;
    }
}

// When the root's two branches run at the same time and the one into the cover gives up while
// the other proves that it holds no cover, the search has proved nothing: on these tables (found
// among 6,000 random ones, each with a cover of `minimum` rows) it must give up, not claim that
// there is no such cover.
TEST(CoverLp, BranchingInParallelClaimsNoneOnlyWhenBothBranchesProveIt)
{
    struct case_t {
        unsigned seed;
        long long work_limit;
    };
    const case_t cases[] = {
        {827, 300000}, {2205, 100000}, {2261, 100000}, {3784, 300000}, {5526, 300000}};
    for (const case_t& c : cases) {
        std::mt19937 rng(c.seed);
        const int cols = 10 + static_cast<int>(c.seed % 20);
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng, 3,
                                     c.seed % 2 == 1 ? 5 : 0);
        const int minimum = minimum_rows(t);
        minimal_cover_params params;
        params.lp.branching.exact_columns = 0;
        params.lp.branching.most_projected_work = 0; // the searches as they were found
        long long work = 0;
        const auto lp = cover_detail::solve_relaxation(t, minimum, params.lp, 1LL << 40, work);
        std::vector<int> cover;
        const auto outcome =
            cover_detail::cover_by_lp_branching(t, lp, minimum, params, c.work_limit, cover, work);
        EXPECT_NE(outcome, cover_detail::row_limit_search::none) << "seed " << c.seed;
        if (outcome == cover_detail::row_limit_search::found) {
            EXPECT_TRUE(is_cover(t, cover));
        }
    }
}

// A search whose progress projects its tree far past its work gives up early, but only after
// `projection_from` of it: on these random tables (found among the first 54 seeds), the search
// for a cover of the bound's rows gives up having spent all its work without the projection, and
// before three quarters of it with.
TEST(CoverLp, BranchingGivesUpEarlyWhereItsTreeProjectsPastItsWork)
{
    constexpr long long work_limit = 1'000'000;
    for (const unsigned seed : {30U, 34U, 37U, 51U}) {
        std::mt19937 rng(seed);
        const int cols = 40 + static_cast<int>(seed % 40);
        const table t = random_table(cols, cols + static_cast<int>(rng() % (2 * cols)), rng, 3,
                                     seed % 2 == 1 ? 5 : 0);
        minimal_cover_params params;
        params.lp.branching.exact_columns = 0;
        params.lp.branching.parallel_root = false;
        // With the rounds of longer odd sets a node of these tables costs a fair share of the
        // small limit each, too coarse a step to see the projection by three quarters of it.
        params.lp.branching.node_zero_half_gap = 0.5;
        long long work = 0;
        const auto lp = cover_detail::solve_relaxation(t, t.rows(), params.lp, 1LL << 40, work);
        const auto rows = static_cast<long long>(std::ceil(lp.bound - 1e-6));
        minimal_cover_params without = params;
        without.lp.branching.most_projected_work = 0;
        for (const minimal_cover_params& plan : {without, params}) {
            std::vector<int> cover;
            long long spent = 0;
            EXPECT_EQ(
                cover_detail::cover_by_lp_branching(t, lp, rows, plan, work_limit, cover, spent),
                cover_detail::row_limit_search::gave_up)
                << "seed " << seed;
            if (plan.lp.branching.most_projected_work == 0) {
                EXPECT_GE(spent, work_limit) << "seed " << seed;
            } else {
                EXPECT_GE(spent, params.lp.branching.projection_from * work_limit)
                    << "seed " << seed;
                EXPECT_LT(spent, work_limit * 3 / 4) << "seed " << seed;
            }
        }
    }
}

} // namespace
