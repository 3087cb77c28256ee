// Lower bounds on the size of the covers of a table.
//
// The search prunes a node when a bound says nothing there beats the best cover known, so every
// bound here must hold for every cover, whatever the budget: a weak bound only costs time, a wrong
// one costs minimality. The independent-column bound is cheap and comes first at every node; the
// Lagrangian bounds cost a run of subgradient steps and serve only where the table is large enough
// to pay for them. Any multipliers give a valid Lagrangian bound, so the fixed number of steps only
// affects strength, not correctness; the same runs also flag rows that no cheaper cover can use
// (reduced-cost fixing) or that every such cover must use.
#include "cover_internal.h"
#include "cover_row_groups.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace cover_detail {

namespace {

constexpr double kRoundingMargin = 1e-6; // for rounding a bound up: far above the sums' error
constexpr int kNoRow = 1 << 20;          // literals above any row's

int fewest_literals(const table& t)
{
    int fewest = kNoRow;
    for (int l : t.lits)
        fewest = std::min(fewest, l);
    return fewest;
}

// The starting point of the term multipliers: 1 / (widest row of the column).
void start_term_multipliers(const table& t, multipliers& m)
{
    m.terms.assign(t.cols(), 0.0);
    for (int c = 0; c < t.cols(); ++c) {
        std::size_t widest = 1;
        for (int r : t.cr[c])
            widest = std::max(widest, t.rc[r].size());
        m.terms[c] = 1.0 / static_cast<double>(widest);
    }
}

// The starting point of the literal multipliers: the cheapest literals per column of a row.
void start_literal_multipliers(const table& t, multipliers& m)
{
    m.lits.assign(t.cols(), 0.0);
    for (int c = 0; c < t.cols(); ++c) {
        double least = 1e300;
        for (int r : t.cr[c])
            least = std::min(least, t.lits[r] / static_cast<double>(t.rc[r].size()));
        m.lits[c] = least;
    }
    m.limit = 0;
}

// The relaxation to optimise: the rows' costs and, when `exact_rows`, the equality "exactly `rows`
// rows", relaxed with a multiplier of either sign.
struct relaxation {
    const std::vector<double>& row_cost;
    bool exact_rows;
    double rows;
};

// The value of  L(u, mu) = sum u_c - mu * rows + sum_r min(0, cost_r + mu - sum_{c in r} u_c)  at
// (u, mu), with its subgradient in `direction` / `direction_mu` and the rows' reduced costs.
// `groups` are the rows of t grouped by length; `negative` is room for a list of rows.
double lagrangian_value(const table& t, const row_groups& groups, const relaxation& relax,
                        const std::vector<double>& u, double mu, std::vector<double>& direction,
                        double& direction_mu, std::vector<double>& reduced,
                        std::vector<int>& negative, long long& work)
{
    double value = -mu * relax.rows;
    direction_mu = -relax.rows;
    for (int c = 0; c < t.cols(); ++c) {
        value += u[c];
        direction[c] = 1;
    }
    groups.reduced_costs([&](int r) { return relax.row_cost[r] + mu; }, u, reduced);
    negative_rows(reduced, negative);
    for (int r : negative) {
        value += reduced[r];
        direction_mu += 1;
        for (int c : t.rc[r])
            direction[c] -= 1;
    }
    work += groups.entries() + t.rows();
    return value;
}

// Moves (u, mu) along the subgradient, projected so that u stays >= 0 (and mu = 0 without the row
// equality), by Polyak's rule towards `target`; false when the projected direction is zero.
bool subgradient_step(const relaxation& relax, double value, double target, double scale,
                      double floor, std::vector<double>& direction, double direction_mu,
                      std::vector<double>& u, double& mu)
{
    // The direction holds whole numbers (1 less the negative rows that hold the column), so its
    // squared norm is summed exactly in integers, without a chain of floating-point adds; the
    // double sum of the same squares is the same number while it stays below 2^53.
    // The projection is written without a branch: which multipliers sit at zero follows no
    // pattern the processor can predict.
    std::int64_t squares = 0;
    for (std::size_t c = 0; c < u.size(); ++c) {
        auto d = static_cast<std::int64_t>(direction[c]);
        assert(static_cast<double>(d) == direction[c]);
        const bool held_at_zero = (u[c] <= 0) & (d < 0);
        d = held_at_zero ? 0 : d;
        direction[c] = static_cast<double>(d);
        squares += d * d;
    }
    if (!relax.exact_rows)
        direction_mu = 0;
    double norm = static_cast<double>(squares);
    norm += direction_mu * direction_mu;
    if (norm == 0)
        return false;
    const double step = scale * std::max(target - value, floor * std::abs(target) + 0.5) / norm;
    for (std::size_t c = 0; c < u.size(); ++c)
        u[c] = std::max(0.0, u[c] + step * direction[c]);
    mu = relax.exact_rows ? mu + step * direction_mu : std::max(0.0, mu + step * direction_mu);
    return true;
}

// Subgradient ascent on L(u, mu), a lower bound on the cheapest cover for any u >= 0 (and any mu
// with the row equality; mu stays 0 without it). Leaves the best multipliers in u / mu and the
// rows' reduced costs at them in `reduced`; returns the best value. The ascent stops early once
// the value reaches `target`. The step scale halves after `plan.stall` steps without a better
// value.
double subgradient(const table& t, const row_groups& groups, const relaxation& relax, double target,
                   const subgradient_plan& plan, std::vector<double>& u, double& mu,
                   std::vector<double>& reduced, long long& work)
{
    assert(u.size() == static_cast<std::size_t>(t.cols()));
    std::vector<double> direction(t.cols()), reduced_now(t.rows()), best_u = u;
    std::vector<int> negative;
    double best = -1e300, best_mu = mu, scale = plan.step_scale;
    reduced.assign(t.rows(), 0.0);
    int stall = 0;
    for (int it = 0; it < plan.iterations; ++it) {
        double direction_mu = 0;
        const double value = lagrangian_value(t, groups, relax, u, mu, direction, direction_mu,
                                              reduced_now, negative, work);
        if (value > best + 1e-9) {
            best = value;
            best_u = u;
            best_mu = mu;
            reduced = reduced_now;
            stall = 0;
        } else if (++stall >= plan.stall) {
            scale /= 2;
            stall = 0;
        }
        if (best >= target - 1e-6)
            break;
        if (!subgradient_step(relax, value, target, scale, plan.floor, direction, direction_mu, u,
                              mu))
            break;
    }
    u = best_u;
    mu = best_mu;
    return best;
}

// The rows of t grouped by length, for subgradient(); built once for both relaxations of a node.
row_groups rows_by_length(const table& t)
{
    return {t.rows(), [&t](int r) { return std::span<const int>(t.rc[r]); }};
}

// True when rounding `value` up exceeds `limit`.
bool exceeds(double value, long long limit)
{
    return std::ceil(value - kRoundingMargin) > static_cast<double>(limit);
}

} // namespace

// Columns in increasing size of their neighbourhood (the entries of their rows), each taken when no
// column taken before shares a row with it.
cover_cost independent_column_bound(const table& t, work_meter& meter)
{
    std::vector<int> order(t.cols());
    std::iota(order.begin(), order.end(), 0);
    std::vector<long long> neighbourhood(t.cols(), 0);
    long long steps = 0;
    for (int c = 0; c < t.cols(); ++c)
        for (int r : t.cr[c])
            neighbourhood[c] += static_cast<long long>(t.rc[r].size());
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return neighbourhood[a] < neighbourhood[b]; });
    std::vector<char> blocked(t.cols(), 0);
    cover_cost bound;
    for (int c : order) {
        steps += static_cast<long long>(t.cr[c].size());
        if (blocked[c])
            continue;
        int min_lits = kNoRow;
        for (int r : t.cr[c]) {
            min_lits = std::min(min_lits, t.lits[r]);
            for (int d : t.rc[r])
                blocked[d] = 1;
            steps += static_cast<long long>(t.rc[r].size());
        }
        ++bound.terms;
        bound.literals += min_lits;
    }
    meter.spend(steps + t.cols());
    return bound;
}

long long simple_literal_bound(const table& t, long long terms, work_meter& meter)
{
    return std::max(terms * fewest_literals(t), independent_column_bound(t, meter).literals);
}

multipliers restrict_multipliers(const multipliers& from, const std::vector<int>& parent_col)
{
    multipliers out;
    out.limit = from.limit;
    if (!from.terms.empty())
        for (int c : parent_col)
            out.terms.push_back(from.terms[c]);
    if (!from.lits.empty())
        for (int c : parent_col)
            out.lits.push_back(from.lits[c]);
    return out;
}

// The Lagrangian of the covering rows with every row costing one term. Rows whose forced use would
// push the bound to `terms_limit` are flagged in `unusable`.
long long term_bound(const table& t, long long terms_limit, multipliers& warm,
                     const subgradient_plan& plan, work_meter& meter, std::vector<char>* unusable)
{
    const long long max_terms = terms_limit - 1;
    long long work = 0;
    if (warm.terms.size() != static_cast<std::size_t>(t.cols()))
        start_term_multipliers(t, warm);
    const std::vector<double> unit(t.rows(), 1.0);
    std::vector<double> reduced;
    double mu = 0;
    const double value =
        subgradient(t, rows_by_length(t), {unit, false, 0}, static_cast<double>(max_terms) + 1,
                    plan, warm.terms, mu, reduced, work);
    const long long terms =
        std::max<long long>(0, static_cast<long long>(std::ceil(value - kRoundingMargin)));
    if (unusable) {
        unusable->assign(t.rows(), 0);
        for (int r = 0; r < t.rows(); ++r)
            if (exceeds(value + std::max(0.0, reduced[r]), max_terms))
                (*unusable)[r] = 1;
    }
    meter.spend(work + t.cols());
    return terms;
}

// Two relaxations: the literal one with the row equality bounds the literals and, when that bound
// does not already exceed `max_lits`, the term one (every row costs one) tells whether `terms` rows
// can cover the table at all. A row is unusable when forcing it in breaks either limit, required
// when leaving it out does (flagged only when the bound returned is within `max_lits`).
long long literal_bound(const table& t, long long terms, long long max_lits, multipliers& warm,
                        const subgradient_plan& plan, work_meter& meter,
                        std::vector<char>* unusable, std::vector<char>* required)
{
    const int rows = t.rows(), cols = t.cols();
    long long work = 0;
    if (warm.terms.size() != static_cast<std::size_t>(cols))
        start_term_multipliers(t, warm);
    if (warm.lits.size() != static_cast<std::size_t>(cols))
        start_literal_multipliers(t, warm);
    std::vector<double> unit(rows, 1.0), lits(rows), term_reduced, literal_reduced;
    for (int r = 0; r < rows; ++r)
        lits[r] = t.lits[r];
    double term_mu = 0;
    const row_groups groups = rows_by_length(t);
    const double literal_value = subgradient(t, groups, {lits, true, static_cast<double>(terms)},
                                             static_cast<double>(max_lits) + 1, plan, warm.lits,
                                             warm.limit, literal_reduced, work);
    const long long bound = static_cast<long long>(std::ceil(literal_value - kRoundingMargin));
    // A node that its literals alone rule out ends here: the term relaxation below could only
    // rule it out again, and the flags are not needed for a node that is not searched.
    if (bound > max_lits) {
        meter.spend(work + cols);
        return bound;
    }
    const double term_value =
        subgradient(t, groups, {unit, false, 0}, static_cast<double>(terms) + 1, plan, warm.terms,
                    term_mu, term_reduced, work);
    if (exceeds(term_value, terms)) {
        meter.spend(work + cols);
        return max_lits + 1; // not even `terms` rows can cover the table
    }
    warm.reduced = literal_reduced;
    if (unusable) {
        unusable->assign(rows, 0);
        for (int r = 0; r < rows; ++r)
            if (exceeds(term_value + std::max(0.0, term_reduced[r]), terms) ||
                exceeds(literal_value + std::max(0.0, literal_reduced[r]), max_lits))
                (*unusable)[r] = 1;
    }
    if (required) {
        required->assign(rows, 0);
        for (int r = 0; r < rows; ++r)
            if (exceeds(term_value - std::min(0.0, term_reduced[r]), terms) ||
                exceeds(literal_value - std::min(0.0, literal_reduced[r]), max_lits))
                (*required)[r] = 1;
    }
    meter.spend(work + cols);
    return bound;
}

} // namespace cover_detail
