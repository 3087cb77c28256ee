// The linear relaxation of a covering table, by the primal-dual hybrid gradient method.
//
// The relaxation is min sum_r x_r subject to K x >= q and 0 <= x <= 1, where K holds one
// constraint per column of the table (its rows, right side 1) and then the cuts. The method of
// Chambolle and Pock alternates a projected step of x along 1 - K^T y with a projected step of
// the multipliers y >= 0 along q - K(2x' - x), with diagonal steps; restarting from the average
// iterate every so often, as PDLP does (Applegate et al., 2021), makes it converge fast on linear
// programs. It
// needs only products with K, so each iteration costs two passes over the table's entries, and
// it gets within a small fraction of a term of the optimum, where subgradient steps on the same
// tables stall well short of it.
//
// Any y >= 0 gives the lower bound
//   L(y) = sum_j q_j y_j + sum_r min(0, 1 - (K^T y)_r)
// on the rows of every cover (the cuts hold for every cover), so the bound is safe however far
// the method got; it is taken at every restart in long double. The fractional x of the last
// restart is what the cuts are separated from and what the fixing of rows reads.
#include "cover_lp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace cover_detail {
namespace {

constexpr double kRoundingMargin = 1e-6; // for rounding a bound up: far above the sums' error

// K in both orientations: by constraint (for K x) and by row of the table (for K^T y). Every
// coefficient is 1, a cut's coefficient of 2 being its row listed twice, so that the sums need no
// multiplications.
struct constraints {
    int vars = 0, count = 0;
    std::vector<int> con_start, con_var;
    std::vector<int> var_start, var_con;
    std::vector<double> rhs;
    long long entries() const { return static_cast<long long>(con_var.size()); }
};

constraints build_constraints(const table& t, const std::vector<cover_cut>& cuts)
{
    constraints k;
    k.vars = t.rows();
    k.count = t.cols() + static_cast<int>(cuts.size());
    k.con_start.push_back(0);
    for (int c = 0; c < t.cols(); ++c) {
        k.con_var.insert(k.con_var.end(), t.cr[c].begin(), t.cr[c].end());
        k.con_start.push_back(static_cast<int>(k.con_var.size()));
        k.rhs.push_back(1.0);
    }
    for (const cover_cut& cut : cuts) {
        for (std::size_t i = 0; i < cut.rows.size(); ++i)
            k.con_var.insert(k.con_var.end(), cut.coefs[i], cut.rows[i]);
        k.con_start.push_back(static_cast<int>(k.con_var.size()));
        k.rhs.push_back(cut.rhs);
    }
    k.var_start.assign(k.vars + 1, 0);
    for (int r : k.con_var)
        ++k.var_start[r + 1];
    for (int r = 0; r < k.vars; ++r)
        k.var_start[r + 1] += k.var_start[r];
    k.var_con.resize(k.con_var.size());
    std::vector<int> fill(k.var_start.begin(), k.var_start.end() - 1);
    for (int j = 0; j < k.count; ++j)
        for (int e = k.con_start[j]; e < k.con_start[j + 1]; ++e)
            k.var_con[fill[k.con_var[e]]++] = j;
    return k;
}

// K^T y for row r.
double weight_of_row(const constraints& k, const std::vector<double>& y, int r)
{
    double s = 0;
    for (int e = k.var_start[r]; e < k.var_start[r + 1]; ++e)
        s += y[k.var_con[e]];
    return s;
}

// The steps of Pock and Chambolle's diagonal preconditioning (2011, with alpha = 1): each row of
// the table steps by 1 / (the sum of its coefficients in K) and each constraint by 1 / (the sum
// of its own); the method converges with them on any K, with no estimate of its norm, and faster
// than with one step for all.
std::vector<double> inverse_lengths(const std::vector<int>& start)
{
    std::vector<double> steps(start.size() - 1, 1.0);
    for (std::size_t i = 0; i + 1 < start.size(); ++i)
        if (start[i + 1] > start[i])
            steps[i] = 1.0 / (start[i + 1] - start[i]);
    return steps;
}

// L(y), summed in long double, with each row's reduced cost 1 - (K^T y)_r into `reduced`.
double bound_at(const constraints& k, const std::vector<double>& y, std::vector<double>& reduced)
{
    long double value = 0;
    for (int j = 0; j < k.count; ++j)
        value += static_cast<long double>(k.rhs[j]) * y[j];
    reduced.resize(k.vars);
    for (int r = 0; r < k.vars; ++r) {
        reduced[r] = 1.0 - weight_of_row(k, y, r);
        if (reduced[r] < 0)
            value += reduced[r];
    }
    return static_cast<double>(value);
}

// The best bound taken so far and the reduced costs at its multipliers.
struct best_bound {
    double value = -1e300;
    std::vector<double> reduced;
};

// The iterates of the method on one set of constraints; x and y carry over to the next set, y
// padded with zeros for the new cuts.
class primal_dual {
public:
    primal_dual(const constraints& k, std::vector<double>& x, std::vector<double>& y)
        : k_(k), x_(x), y_(y), row_step_(inverse_lengths(k.var_start)),
          constraint_step_(inverse_lengths(k.con_start)), next_x_(k.vars), sum_x_(k.vars, 0.0),
          sum_y_(k.count, 0.0)
    {
    }

    // `iterations` iterations, restarting every `restart_every`; keeps a better bound taken in
    // `best`, stopping early once it reaches `enough` or the work reaches `work_limit`.
    void run(int iterations, int restart_every, double enough, long long work_limit,
             long long& work, best_bound& best)
    {
        int since_restart = 0;
        for (int i = 0; i < iterations; ++i) {
            iterate();
            work += 2 * k_.entries() + 2LL * (k_.vars + k_.count);
            if (++since_restart < restart_every && i + 1 < iterations)
                continue;
            restart(since_restart);
            since_restart = 0;
            const double value = bound_at(k_, y_, reduced_);
            if (value > best.value) {
                best.value = value;
                std::swap(best.reduced, reduced_);
            }
            work += k_.entries() + k_.vars;
            if (best.value >= enough || work >= work_limit)
                break;
        }
    }

private:
    void iterate()
    {
        for (int r = 0; r < k_.vars; ++r) {
            const double moved = x_[r] - row_step_[r] * (1.0 - weight_of_row(k_, y_, r));
            const double next = std::clamp(moved, 0.0, 1.0);
            next_x_[r] = 2.0 * next - x_[r]; // the extrapolated point the multipliers step at
            x_[r] = next;
            sum_x_[r] += next;
        }
        for (int j = 0; j < k_.count; ++j) {
            double covered = 0;
            for (int e = k_.con_start[j]; e < k_.con_start[j + 1]; ++e)
                covered += next_x_[k_.con_var[e]];
            y_[j] = std::max(0.0, y_[j] + constraint_step_[j] * (k_.rhs[j] - covered));
            sum_y_[j] += y_[j];
        }
    }

    void restart(int iterations)
    {
        for (int r = 0; r < k_.vars; ++r) {
            x_[r] = sum_x_[r] / iterations;
            sum_x_[r] = 0;
        }
        for (int j = 0; j < k_.count; ++j) {
            y_[j] = sum_y_[j] / iterations;
            sum_y_[j] = 0;
        }
    }

    const constraints& k_;
    std::vector<double>& x_;
    std::vector<double>& y_;
    const std::vector<double> row_step_, constraint_step_;
    std::vector<double> next_x_, sum_x_, sum_y_, reduced_;
};

} // namespace

std::vector<double> column_coverage(const table& t, const std::vector<double>& x, double from)
{
    std::vector<double> coverage(t.cols(), from);
    for (int r = 0; r < t.rows(); ++r)
        for (int c : t.rc[r])
            coverage[c] += x[r];
    return coverage;
}

lp_relaxation solve_relaxation(const table& t, long long target, const lp_params& params,
                               long long work_limit, long long& work, const lp_start* start)
{
    assert(!start || (start->x.size() == static_cast<std::size_t>(t.rows()) &&
                      start->y.size() == static_cast<std::size_t>(t.cols())));
    lp_relaxation result;
    result.x.assign(t.rows(), 0.0);
    if (start)
        result.x = start->x;
    // Reaching this proves `target`: the bound rounds up to it.
    const double enough = static_cast<double>(target) - 1.0 + kRoundingMargin;
    std::vector<cover_cut> cuts;
    std::set<std::vector<int>> known;
    std::vector<double> y(t.cols(), 0.0);
    if (start) {
        cuts = start->cuts.cuts;
        y = start->y;
        y.insert(y.end(), start->cuts.y.begin(), start->cuts.y.end());
    }
    best_bound best;
    const auto iterate = [&](int iterations) {
        const constraints k = build_constraints(t, cuts);
        work += 4 * k.entries() + k.vars + k.count;
        primal_dual method(k, result.x, y);
        method.run(iterations, params.restart_every, enough, work_limit, work, best);
    };
    // Cuts of the solution so far; false when none is violated.
    const auto add_cuts = [&](bool with_elimination) {
        odd_set_cuts candidates(t, result.x, params, known);
        add_odd_cycle_cuts(t, result.x, params, candidates, work);
        if (with_elimination)
            add_zero_half_cuts(t, result.x, params, candidates, work);
        std::vector<cover_cut> found = candidates.take(known);
        cuts.insert(cuts.end(), found.begin(), found.end());
        y.resize(t.cols() + cuts.size(), 0.0);
        return !found.empty();
    };
    const auto go_on = [&] { return best.value < enough && work < work_limit; };
    iterate(params.first_iterations);
    for (int round = 0; round < params.cut_rounds && go_on() && add_cuts(false); ++round)
        iterate(params.round_iterations);
    // A bound close below the next integer gets the longer odd sets too: their cuts slow the
    // method down, and they seldom lift a bound by more than a fraction of a term.
    for (int round = 0; round < params.zero_half_rounds && go_on() &&
                        enough - best.value <= params.zero_half_gap && add_cuts(true);
         ++round)
        iterate(params.round_iterations);
    // Below 0 the bound is that of y = 0, where every reduced cost is 1.
    result.bound = std::max(0.0, best.value);
    if (best.value > 0)
        result.reduced = std::move(best.reduced);
    else
        result.reduced.assign(t.rows(), 1.0);
    result.cuts = static_cast<int>(cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double cut_y = y[t.cols() + i];
        if (cut_y > 0) {
            result.binding.cuts.push_back(std::move(cuts[i]));
            result.binding.y.push_back(cut_y);
        }
    }
    y.resize(t.cols());
    result.y = std::move(y);
    return result;
}

void carry_cuts(const lp_cuts& from, const row_fate& fate, double least_multiplier, lp_cuts& into,
                long long& work)
{
    assert(from.cuts.size() == from.y.size());
    for (std::size_t i = 0; i < from.cuts.size(); ++i) {
        const cover_cut& cut = from.cuts[i];
        ++work;
        if (from.y[i] < least_multiplier)
            continue;
        work += static_cast<long long>(cut.rows.size());
        std::vector<std::pair<int, int>> terms; // (sub-table's row, coefficient)
        int rhs = cut.rhs;
        bool valid = true;
        for (std::size_t k = 0; k < cut.rows.size() && valid; ++k) {
            const int to = fate.mapped[cut.rows[k]];
            if (to >= 0)
                terms.emplace_back(to, cut.coefs[k]);
            else if (to == row_fate::taken)
                rhs -= cut.coefs[k];
            else if (to == row_fate::elsewhere)
                valid = false;
        }
        if (!valid || rhs <= 0 || terms.empty())
            continue;
        std::sort(terms.begin(), terms.end()); // the sub-table's rows need not keep their order
        cover_cut carried;
        carried.rhs = rhs;
        for (const auto& [row, coef] : terms) {
            carried.rows.push_back(row);
            carried.coefs.push_back(std::min(coef, rhs));
        }
        into.cuts.push_back(std::move(carried));
        into.y.push_back(from.y[i]);
    }
}

} // namespace cover_detail
