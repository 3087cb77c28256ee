// Internal to the Lagrangian heuristic (cover_lagrangian.cpp): the compressed tables it works on
// and the Lagrangian bound with its subgradient optimiser (cover_lagrangian_bound.cpp).
#pragma once

#include <vector>

#include "cover_row_groups.h"
#include "cover_table.h"
#include "minimal_cover.h"

namespace cover_detail {

// Rows and columns of a table, or of what is left of it once some rows are fixed, in compressed
// form.
struct sparse_table {
    int rows = 0, cols = 0;
    std::vector<int> row_start, row_cols; // row r: columns row_cols[row_start[r] .. row_start[r+1])
    std::vector<int> col_start, col_rows; // column c: rows col_rows[col_start[c] .. col_start[c+1])
    std::vector<int> whole_row;           // row -> row of the whole table
    std::vector<int> whole_col;           // column -> column of the whole table
    long long entries() const { return row_start.empty() ? 0 : row_start.back(); }
};

// The whole of `t` in compressed form.
sparse_table sparse_from_table(const table& t, long long& work);

// The rows not in `fixed` restricted to the columns not in `covered` (flags over the rows and
// columns of `from`), rows left without a column dropped. Row and column order follow `from`.
sparse_table restrict_table(const sparse_table& from, const std::vector<char>& fixed,
                            const std::vector<char>& covered, long long& work);

// Starting multipliers: each column gets the share of a row's cost it would carry in its widest
// row.
std::vector<double> initial_multipliers(const sparse_table& m);

// L(u) and, when `reduced` is given, the reduced costs at u, summed in long double so that a bound
// rounded up is safe.
double lagrangian_value(const sparse_table& m, const std::vector<double>& u,
                        std::vector<double>* reduced, long long& work);

// Subgradient optimisation: u moves along the projected subgradient s_c = 1 - (rows with negative
// reduced cost covering c), with Polyak's step lambda * (target - L) / |s|^2. Every `step_window`
// steps (lagrangian_params) lambda shrinks when the window brought no better bound and grows, up to
// a cap, when the bound swung by less than `calm_swing` over the window.
class subgradient_optimiser {
public:
    subgradient_optimiser(const sparse_table& m, std::vector<double> u, double target,
                          const lagrangian_params& params);

    void set_target(double target) { target_ = target; }
    double best() const { return best_; }
    const std::vector<double>& best_u() const { return best_u_; }
    const std::vector<double>& u() const { return u_; }

    // One step: L at the current u, then a move of u.
    void step(long long& work);

    // The work one step charges on `m`.
    static long long work_per_step(const sparse_table& m)
    {
        return m.entries() + m.rows + 2LL * m.cols;
    }

private:
    double value_and_subgradient();
    void record(double value);
    void adapt_lambda();
    double deflect_direction();
    void move_multipliers(double value, double norm);

    const sparse_table& table_;
    const lagrangian_params& params_;
    std::vector<double> u_, best_u_;
    double target_;
    std::vector<double> subgradient_; // s at the last u
    std::vector<double> direction_;   // the deflected direction of the last move
    double best_ = -1e300;
    double lambda_;
    double window_max_ = -1e300, window_min_ = 1e300;
    int in_window_ = 0;
    double window_best_ = -1e300;
    row_groups groups_;
    std::vector<double> reduced_; // the reduced cost of each row at the last u
    std::vector<int> negative_;   // the rows of negative reduced cost at the last u
};

} // namespace cover_detail
