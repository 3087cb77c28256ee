// {0,1/2}-cuts of the covering relaxation by elimination over GF(2).
//
// The cut of an odd column set S (cover_lp.h) is violated at x by
//   (1 - sum_{c in S} slack_c - sum_{r : |r n S| odd} x_r) / 2,
// slack_c being the coverage of column c beyond 1: S must hold only barely covered columns, and
// the rows x uses must hold an even number of them. The odd cycles are such sets grown column by
// column; here they come from linear algebra. S is a 0/1 vector s over the columns: |r n S| is
// even when r.s = 0 over GF(2), and |S| is odd when 1.s = 1. The parity equation is taken first,
// then the others heaviest first, a row's r.s = 0 with the weight x_r and a column's s_c = 0 with
// the weight slack_c (rows of x at most `least_row_value` are left out); one that contradicts
// those taken is skipped, so that what the sets found lose of their violation is at most the
// weight skipped or left out. The sets tried are solutions of the system taken: the one with every
// free variable 0, and those with a single free variable 1.
// (Koster, Zymolka and Kutschka, 2009, separate {0,1/2}-cuts of integer programs in this manner.)
// Where the short odd cycles leave the bound a fraction of a term below the integer that proves
// the cover, the cuts found here can take it past (docs/cover_tuning.md).
#include "cover_lp.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace cover_detail {
namespace {

// Equations over GF(2) in `vars` variables, as bit rows with the right side in bit `vars`, kept in
// reduced row echelon form: each row's pivot variable is in no other row, and is its lowest bit
// (a row only ever gets equations of higher pivots added), so adding a row to another starts at
// its pivot's word. The rows are stored one after the other in one array.
class gf2_system {
public:
    // `most_rows`: how many equations may be taken, for the storage.
    gf2_system(int vars, std::size_t most_rows)
        : vars_(vars), words_(vars / 64 + 1), pivot_mask_(words_, 0), row_of_pivot_(vars, -1)
    {
        rows_.reserve(std::min(most_rows, static_cast<std::size_t>(vars) + 1) * words_);
    }

    std::vector<std::uint64_t> equation() const { return std::vector<std::uint64_t>(words_, 0); }
    static void set(std::vector<std::uint64_t>& e, int i) { e[i >> 6] ^= 1ULL << (i & 63); }
    static bool bit(const std::uint64_t* e, int i) { return (e[i >> 6] >> (i & 63)) & 1; }
    void set_right_side(std::vector<std::uint64_t>& e) const { set(e, vars_); }

    // Takes the equation unless it contradicts those taken (or adds nothing to them); returns
    // whether it holds in every solution now. Steps go to `steps`, a word for every word of a row
    // added to another, as if rows were added whole.
    bool take(std::vector<std::uint64_t>& e, long long& steps)
    {
        // The rows whose pivot e holds: adding one leaves e's bits at the other pivots as they
        // are, so they are found word by word from e as it came.
        for (int w = 0; w < words_; ++w)
            for (std::uint64_t hits = e[w] & pivot_mask_[w]; hits != 0; hits &= hits - 1) {
                const int pivot = w * 64 + std::countr_zero(hits);
                add_into(e.data(), row(row_of_pivot_[pivot]), pivot, steps);
            }
        steps += static_cast<long long>(pivot_.size());
        const int pivot = first_variable(e);
        if (pivot < 0)
            return !bit(e.data(), vars_);
        for (std::size_t b = 0; b < pivot_.size(); ++b)
            if (bit(row(b), pivot))
                add_into(row(b), e.data(), pivot, steps);
        steps += static_cast<long long>(pivot_.size());
        row_of_pivot_[pivot] = static_cast<int>(pivot_.size());
        pivot_mask_[pivot >> 6] |= 1ULL << (pivot & 63);
        pivot_.push_back(pivot);
        rows_.insert(rows_.end(), e.begin(), e.end());
        return true;
    }

    // The solution with every free variable 0, flipped as `free_var` at 1 requires when it is >= 0.
    std::vector<int> solution(int free_var, long long& steps) const
    {
        std::vector<int> ones;
        if (free_var >= 0)
            ones.push_back(free_var);
        for (std::size_t b = 0; b < pivot_.size(); ++b)
            if (bit(row(b), vars_) != (free_var >= 0 && bit(row(b), free_var)))
                ones.push_back(pivot_[b]);
        steps += static_cast<long long>(pivot_.size());
        return ones;
    }

    std::vector<char> pivots() const
    {
        std::vector<char> is_pivot(vars_, 0);
        for (int p : pivot_)
            is_pivot[p] = 1;
        return is_pivot;
    }

private:
    std::uint64_t* row(std::size_t b) { return rows_.data() + b * words_; }
    const std::uint64_t* row(std::size_t b) const { return rows_.data() + b * words_; }

    // Adds `from`, whose lowest bit is `from_pivot`, into `to`.
    void add_into(std::uint64_t* to, const std::uint64_t* from, int from_pivot,
                  long long& steps) const
    {
        for (int w = from_pivot >> 6; w < words_; ++w)
            to[w] ^= from[w];
        steps += words_;
    }

    int first_variable(const std::vector<std::uint64_t>& e) const
    {
        for (int w = 0; w < words_; ++w) {
            std::uint64_t word = e[w];
            if (w == vars_ / 64)
                word &= (1ULL << (vars_ % 64)) - 1; // not the right side
            if (word != 0)
                return w * 64 + std::countr_zero(word);
        }
        return -1;
    }

    const int vars_, words_;
    std::vector<std::uint64_t> rows_;       // row b in words [b * words_, (b + 1) * words_)
    std::vector<int> pivot_;                // per row
    std::vector<std::uint64_t> pivot_mask_; // the pivot variables' bits
    std::vector<int> row_of_pivot_;         // per variable: the row it is the pivot of, or -1
};

// An equation to take, with its weight: a row of the table (r.s = 0), or a column (s_c = 0).
struct weighted_equation {
    double weight;
    int row; // -1 for a column's
    int column;
};

} // namespace

void add_zero_half_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                        odd_set_cuts& found, long long& work)
{
    // The coverage beyond 1: the sums start from -1 (column_coverage says why).
    const std::vector<double> slack = column_coverage(t, x, -1.0);
    long long entries = 0;
    for (const std::vector<int>& cols : t.rc)
        entries += static_cast<long long>(cols.size());
    // The variables: the columns of slack below 1 (no violated cut holds another), least slack
    // first, so that the pivots are barely covered columns and the free variables, 0 in the
    // first solution, are the others.
    std::vector<int> columns;
    for (int c = 0; c < t.cols(); ++c)
        if (slack[c] < 1.0)
            columns.push_back(c);
    std::stable_sort(columns.begin(), columns.end(),
                     [&](int a, int b) { return slack[a] < slack[b]; });
    std::vector<int> var_of(t.cols(), -1);
    for (std::size_t i = 0; i < columns.size(); ++i)
        var_of[columns[i]] = static_cast<int>(i);
    const int vars = static_cast<int>(columns.size());
    if (vars == 0)
        return;
    std::vector<weighted_equation> equations;
    for (int r = 0; r < t.rows(); ++r)
        if (x[r] > params.least_row_value)
            equations.push_back({x[r], r, -1});
    for (int c : columns)
        if (slack[c] > 0)
            equations.push_back({slack[c], -1, c});
    std::stable_sort(equations.begin(), equations.end(),
                     [](const auto& a, const auto& b) { return a.weight > b.weight; });
    // The elimination and then the solutions tried get `elimination_steps_per_entry` steps per
    // entry of the table each.
    long long steps = 2 * entries + t.cols();
    const long long allowance = params.elimination_steps_per_entry * entries;
    long long step_limit = steps + allowance;

    gf2_system system(vars, equations.size() + 1);
    std::vector<std::uint64_t> parity = system.equation();
    for (int i = 0; i < vars; ++i)
        gf2_system::set(parity, i);
    system.set_right_side(parity);
    system.take(parity, steps);
    std::vector<std::uint64_t> e = system.equation();
    for (const weighted_equation& eq : equations) {
        if (steps >= step_limit)
            break;
        std::fill(e.begin(), e.end(), 0);
        if (eq.row >= 0) {
            for (int c : t.rc[eq.row])
                if (var_of[c] >= 0)
                    gf2_system::set(e, var_of[c]);
        } else {
            gf2_system::set(e, var_of[eq.column]);
        }
        system.take(e, steps);
    }

    step_limit = steps + allowance;
    const std::vector<char> is_pivot = system.pivots();
    const auto try_solution = [&](int free_var) {
        std::vector<int> ones = system.solution(free_var, steps);
        assert(ones.size() % 2 == 1); // the parity equation holds in every solution
        if (static_cast<int>(ones.size()) > params.largest_odd_set)
            return;
        for (int& v : ones)
            v = columns[v];
        steps += found.consider(std::move(ones));
    };
    try_solution(-1);
    for (int v = 0; v < vars && steps < step_limit; ++v)
        if (!is_pivot[v])
            try_solution(v);
    work += steps;
}

} // namespace cover_detail
