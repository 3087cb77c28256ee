// Internal to the minimal cover: the linear relaxation of a covering table (every row costs one
// term), strengthened by the cuts of odd column sets (short cycles, and longer sets from an
// elimination over GF(2)). It gives the search two things the Lagrangian heuristic
// does not: a bound close to the relaxation's optimum (the subgradient steps stop well short of it
// on these degenerate tables), and a fractional solution that says which rows the good covers
// share.
#pragma once

#include <set>
#include <vector>

#include "cover_internal.h"
#include "cover_table.h"
#include "minimal_cover.h"

namespace cover_detail {

// cover_lp.cpp: per column of `t`, `from` plus the values `x` (one per row) of the rows that cover
// it, added in row order. The branching score and both cut separators read it; they need it bit
// for bit the same, so a sum that wants the coverage less 1 starts from -1 (subtracting 1 after
// the sum would round differently).
std::vector<double> column_coverage(const table& t, const std::vector<double>& x,
                                    double from = 0.0);

// An inequality sum_k coefs[k] * x[rows[k]] >= rhs that every cover of the table satisfies, x
// being 1 on the cover's rows and 0 elsewhere.
struct cover_cut {
    std::vector<int> rows; // ascending
    std::vector<int> coefs;
    int rhs = 0;
};

// For an odd set S of columns, summing their covering inequalities and halving gives
// sum_r |r n S| / 2 * x_r >= |S| / 2; rounding the coefficients up keeps it valid for x >= 0 and
// rounding the right side up keeps it valid for covers (a Chvatal-Gomory cut). A round of
// separation hands the odd sets it finds to this collector (cover_odd_cycle_cuts.cpp), which keeps
// the cuts that x violates by at least `least_violation`, skipping the column sets of `known`
// (cuts found before) and repeats.
class odd_set_cuts {
public:
    odd_set_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                 const std::set<std::vector<int>>& known);
    // Considers the cut of the odd column set `columns`; returns the steps it took.
    long long consider(std::vector<int> columns);
    // The cuts kept, the most violated first, at most `most_cuts`; their column sets join `known`.
    std::vector<cover_cut> take(std::set<std::vector<int>>& known);

private:
    struct candidate {
        double violation;
        std::vector<int> columns; // sorted: the cut's name
        cover_cut cut;
    };
    const table& t_;
    const std::vector<double>& x_;
    const lp_params& params_;
    const std::set<std::vector<int>>& known_;
    std::vector<int> times_; // per row: columns of the set it holds (zero between sets)
    std::set<std::vector<int>> seen_;
    std::vector<candidate> found_;
};

// cover_odd_cycle_cuts.cpp: the odd cycles of up to `longest_cycle` columns, consecutive columns
// sharing a row with x above `least_row_value`, among the columns x covers less than
// `most_coverage` times; the search stops after `cycle_steps_per_entry` steps per entry of the
// table. Charges its steps to `work`.
void add_odd_cycle_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                        odd_set_cuts& found, long long& work);

// cover_zero_half_cuts.cpp: odd sets of up to `largest_odd_set` columns from an elimination over
// GF(2) that keeps the rows of large x holding an even number of the set's columns and the
// columns covered beyond 1 out of it, within `elimination_steps_per_entry` steps per entry of the
// table. Charges its steps to `work`.
void add_zero_half_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                        odd_set_cuts& found, long long& work);

// Cuts with their multipliers.
struct lp_cuts {
    std::vector<cover_cut> cuts;
    std::vector<double> y;
};

// cover_lp.cpp: the relaxation min sum_r x_r subject to every column covered, the cuts, and
// 0 <= x <= 1, solved approximately by the primal-dual hybrid gradient method.
struct lp_relaxation {
    double bound = 0;      // no cover has fewer rows; it holds whatever the accuracy reached
    std::vector<double> x; // the fractional solution reached, one value in [0, 1] per row
    // Per row, 1 - (K^T y)_r at the multipliers y that give `bound`: every cover of at most k
    // rows holds no row whose reduced cost exceeds k - bound, and every row whose reduced cost is
    // below -(k - bound) (summing the cover's rows' costs over y shows it).
    std::vector<double> reduced;
    int cuts = 0;          // cuts in the relaxation
    std::vector<double> y; // the columns' multipliers of the last iterate, for a warm start
    // The cuts whose multiplier is positive at the last iterate: what a relaxation of a sub-table
    // can start from.
    lp_cuts binding;
};

// Where the method starts: x per row, y per column of the table, and cuts that every cover of
// the table satisfies.
struct lp_start {
    std::vector<double> x, y;
    lp_cuts cuts;
};

// What becomes of a row of a table in a sub-table: taken into every cover it stands for, gone
// from all of them, the sub-table's row `mapped[r]`, or in another part of the table.
struct row_fate {
    enum kind : int { taken = -1, gone = -2, elsewhere = -3 };
    std::vector<int> mapped; // per row of the table: a row of the sub-table or a kind
};

// The cuts `from` of a table whose multiplier is at least `least_multiplier`, carried to the
// sub-table that `fate` describes, with their multipliers, into `into`: a cut over rows taken,
// gone or mapped holds for the sub-table's covers once the taken rows' coefficients come off its
// right side (with the sub-table's cover they make a cover of the table); cuts over rows
// elsewhere, and those left with nothing to require, are dropped, and no coefficient exceeds the
// right side. Charges its steps to `work`.
void carry_cuts(const lp_cuts& from, const row_fate& fate, double least_multiplier, lp_cuts& into,
                long long& work);

// Rounds of the method, each followed by odd-set cuts of its solution, as `params` plans them;
// stops early once the bound, rounded up, reaches `target`, and at the first restart after its
// work reached `work_limit`. Charges its work to `work`.
lp_relaxation solve_relaxation(const table& t, long long target, const lp_params& params,
                               long long work_limit, long long& work,
                               const lp_start* start = nullptr);

// cover_lp_fixing.cpp: rows that the relaxation sets to at least a threshold are fixed (first
// those of `cover`, for each of `params.lp.cover_fixing_thresholds`, then any, for each of
// `fixing_thresholds`), and the exact search looks for a cover of the rest that, with them, has
// fewer rows than `cover`, until one succeeds; `cover` is replaced by the first smaller cover
// found. Every search gets at most `resolve_work_per_column` units per column of `t`, and all of
// them stop when `meter` is spent. Returns whether `cover` shrank.
bool fewer_rows_by_lp_fixing(const table& t, const std::vector<double>& x, std::vector<int>& cover,
                             const minimal_cover_params& params, work_meter& meter);

// cover_lp_branching.cpp: branch and bound on the rows of `t` over its relaxation, started from
// `relaxed` (a relaxation of `t`), for a cover of at most `rows` rows (into `cover`, rows
// ascending); `none` is a proof that there is none. Spends about `work_limit` units at most
// (`params.lp.branching`), charged to `work`.
row_limit_search cover_by_lp_branching(const table& t, const lp_relaxation& relaxed, long long rows,
                                       const minimal_cover_params& params, long long work_limit,
                                       std::vector<int>& cover, long long& work);

// cover_reduced_cost_fixing.cpp: while the relaxation's bound is within
// `params.lp.most_reduced_cost_slack` of `cover`'s rows less one, the rows its reduced costs rule
// out of every smaller cover are dropped, those they put in every one are fixed, and the exact
// search looks for a cover with fewer rows among the rest, which replaces `cover`; each search
// gets at most `resolve_work_per_column` units per column of the table whose rows it fixed, all
// stop when `meter` is spent. A search that gives up may be followed by a relaxation of the table
// left (`relaxation_share` of its planned work, on top of `meter`'s budget) and a second fixing.
// Returns true when a search or a bound proved that no cover has fewer rows than `cover`.
bool settle_by_reduced_costs(const table& t, const lp_relaxation& lp, std::vector<int>& cover,
                             const minimal_cover_params& params, const work_share& relaxation_share,
                             work_meter& meter);

} // namespace cover_detail
