// The Lagrangian bound of the heuristic in cover_lagrangian.cpp, on tables in compressed form.
//
// Relaxing the covering rows with multipliers u >= 0 (one per column) gives, for any u, the
// lower bound
//   L(u) = sum_c u_c + sum_r min(0, rc_r),   rc_r = 1 - sum_{c in r} u_c (the row's reduced cost),
// on the rows of every cover. The subgradient optimiser drives u towards the best such bound by
// deflected steps of Polyak's length, with the step scale adapted over windows of steps; it works
// in double for speed, and the bound that is finally reported is recomputed in long double by
// lagrangian_value. The restriction of a table to the rows and columns left open is what the
// heuristic's fixing of rows works on. Every function charges its list walks to the work count it
// is handed.
#include "cover_lagrangian_bound.h"

#include <cassert>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace cover_detail {
namespace {

// The column lists of `s`, from its row lists.
void fill_column_lists(sparse_table& s)
{
    s.col_start.assign(s.cols + 1, 0);
    for (int c : s.row_cols)
        ++s.col_start[c + 1];
    for (int c = 0; c < s.cols; ++c)
        s.col_start[c + 1] += s.col_start[c];
    s.col_rows.resize(s.row_cols.size());
    std::vector<int> fill(s.col_start.begin(), s.col_start.end() - 1);
    for (int r = 0; r < s.rows; ++r)
        for (int k = s.row_start[r]; k < s.row_start[r + 1]; ++k)
            s.col_rows[fill[s.row_cols[k]]++] = r;
}

} // namespace

sparse_table restrict_table(const sparse_table& from, const std::vector<char>& fixed,
                            const std::vector<char>& covered, long long& work)
{
    sparse_table s;
    std::vector<int> local_col(from.cols, -1);
    for (int c = 0; c < from.cols; ++c)
        if (!covered[c]) {
            local_col[c] = s.cols++;
            s.whole_col.push_back(from.whole_col[c]);
        }
    s.row_start.push_back(0);
    // Each entry is written and kept only if its column is open, without a branch: whether it is
    // follows no pattern the processor could predict.
    s.row_cols.resize(from.row_cols.size());
    int kept = 0;
    for (int r = 0; r < from.rows; ++r) {
        if (fixed[r])
            continue;
        const int before = kept;
        for (int k = from.row_start[r]; k < from.row_start[r + 1]; ++k) {
            const int c = local_col[from.row_cols[k]];
            s.row_cols[kept] = c;
            kept += c >= 0 ? 1 : 0;
        }
        if (kept == before)
            continue;
        s.row_start.push_back(kept);
        s.whole_row.push_back(from.whole_row[r]);
        ++s.rows;
    }
    s.row_cols.resize(kept);
    fill_column_lists(s);
    work += from.entries() + from.rows + from.cols + 2 * s.entries();
    return s;
}

sparse_table sparse_from_table(const table& t, long long& work)
{
    sparse_table all;
    all.rows = t.rows();
    all.cols = t.cols();
    all.row_start.push_back(0);
    for (int r = 0; r < all.rows; ++r) {
        // Every row covers a column, so the restriction below keeps every row and the heuristic
        // may index its flags by the table's own rows.
        assert(!t.rc[r].empty());
        all.row_cols.insert(all.row_cols.end(), t.rc[r].begin(), t.rc[r].end());
        all.row_start.push_back(static_cast<int>(all.row_cols.size()));
        all.whole_row.push_back(r);
    }
    for (int c = 0; c < all.cols; ++c)
        all.whole_col.push_back(c);
    const std::vector<char> no_row(all.rows, 0), no_col(all.cols, 0);
    return restrict_table(all, no_row, no_col, work); // fills the column lists
}

std::vector<double> initial_multipliers(const sparse_table& m)
{
    std::vector<double> u(m.cols);
    for (int c = 0; c < m.cols; ++c) {
        int widest = 1;
        for (int k = m.col_start[c]; k < m.col_start[c + 1]; ++k) {
            const int r = m.col_rows[k];
            widest = std::max(widest, m.row_start[r + 1] - m.row_start[r]);
        }
        u[c] = 1.0 / widest;
    }
    return u;
}

double lagrangian_value(const sparse_table& m, const std::vector<double>& u,
                        std::vector<double>* reduced, long long& work)
{
    long double value = 0;
    for (int c = 0; c < m.cols; ++c)
        value += u[c];
    if (reduced)
        reduced->assign(m.rows, 0.0);
    for (int r = 0; r < m.rows; ++r) {
        long double reduced_cost = 1;
        for (int k = m.row_start[r]; k < m.row_start[r + 1]; ++k)
            reduced_cost -= u[m.row_cols[k]];
        if (reduced_cost < 0)
            value += reduced_cost;
        if (reduced)
            (*reduced)[r] = static_cast<double>(reduced_cost);
    }
    work += m.entries() + m.rows + m.cols;
    return static_cast<double>(value);
}

subgradient_optimiser::subgradient_optimiser(const sparse_table& m, std::vector<double> u,
                                             double target, const lagrangian_params& params)
    : table_(m), params_(params), u_(std::move(u)), best_u_(u_), target_(target),
      subgradient_(m.cols), direction_(m.cols, 0.0), lambda_(params.first_step_scale),
      groups_(m.rows,
              [&m](int r) {
                  return std::span<const int>(m.row_cols.data() + m.row_start[r],
                                              m.row_cols.data() + m.row_start[r + 1]);
              }),
      reduced_(m.rows)
{
}

void subgradient_optimiser::step(long long& work)
{
    const double value = value_and_subgradient();
    work += work_per_step(table_);
    record(value);
    const double norm = deflect_direction();
    if (norm == 0)
        return; // u is optimal: every column covered exactly once by the negative rows
    move_multipliers(value, norm);
}

// L(u) in double, with the subgradient at u left in subgradient_.
double subgradient_optimiser::value_and_subgradient()
{
    double value = 0;
    for (int c = 0; c < table_.cols; ++c) {
        value += u_[c];
        subgradient_[c] = 1;
    }
    groups_.reduced_costs([](int) { return 1.0; }, u_, reduced_);
    // The negative reduced costs are added in row order, as the bound has always summed them.
    negative_rows(reduced_, negative_);
    for (int r : negative_) {
        value += reduced_[r];
        for (int k = table_.row_start[r]; k < table_.row_start[r + 1]; ++k)
            subgradient_[table_.row_cols[k]] -= 1;
    }
    return value;
}

// Keeps the best bound with its multipliers and the bound's range over the current window.
void subgradient_optimiser::record(double value)
{
    if (value > best_) {
        best_ = value;
        best_u_ = u_;
    }
    window_max_ = std::max(window_max_, value);
    window_min_ = std::min(window_min_, value);
    if (++in_window_ == params_.step_window)
        adapt_lambda();
}

// At the end of a window: a smaller lambda when the bound did not improve, a larger one when it
// hardly moved; then a new window.
void subgradient_optimiser::adapt_lambda()
{
    const double swing = (window_max_ - window_min_) / std::max(1.0, std::abs(window_max_));
    if (best_ <= window_best_ + 1e-9)
        lambda_ *= params_.step_shrink;
    else if (swing < params_.calm_swing)
        lambda_ = std::min(lambda_ * params_.step_growth, params_.largest_step_scale);
    window_best_ = best_;
    in_window_ = 0;
    window_max_ = -1e300;
    window_min_ = 1e300;
}

// Deflected direction: the new subgradient plus a share of the last direction, projected so that
// no multiplier at zero goes negative. Returns its squared norm.
double subgradient_optimiser::deflect_direction()
{
    double norm = 0;
    for (int c = 0; c < table_.cols; ++c) {
        double g = subgradient_[c] + params_.deflection * direction_[c];
        if (u_[c] <= 0 && g < 0)
            g = 0;
        direction_[c] = g;
        norm += g * g;
    }
    return norm;
}

// Polyak's step along the direction, towards the target (at least a small share of it away).
void subgradient_optimiser::move_multipliers(double value, double norm)
{
    const double gap =
        std::max(target_ - value, params_.least_gap * std::max(1.0, std::abs(target_)));
    const double step_length = lambda_ * gap / norm;
    for (int c = 0; c < table_.cols; ++c)
        u_[c] = std::max(0.0, u_[c] + step_length * direction_[c]);
}

} // namespace cover_detail
