// Branch and bound over the linear relaxation, for a cover with as many rows as its bound rounded
// up.
//
// When the relaxation's bound rounds up to the best cover's rows less one, that cover is either
// one row above the minimum or minimal with the bound a fraction short of proving it. On some
// sparse random tables the fixings settle neither: the smaller cover differs from the best one over
// most of the table, and the bound passes the next integer only once rows are fixed both ways. This
// search does both. At each node the table is reduced with every row costing the same (stronger
// than the part's own reduction, which keeps rows with fewer literals), its essential rows are
// taken, and it splits into parts; parts small enough for the exact search get it, and each larger
// one gets a relaxation, started from its parent's solution. A node whose bounds, rounded up,
// exceed the rows it has left is pruned; otherwise its reduced costs fix the rows they can, and the
// search branches on a row of value near 1/2 that covers many columns, into the cover first and
// then out of it.
// The two branches share out the node's covers, so a search that ends without a cover, having
// pruned every node by its bound or by a finished exact search, proves that there is none.
#include "cover_internal.h"
#include "cover_lp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

namespace cover_detail {
namespace {

constexpr double kMargin = 1e-6; // far above the error of the bound's sums
constexpr long long kUnlimited = std::numeric_limits<long long>::max();

// The solution `x`, `y` of a table, restricted to its rows `rows` and columns `cols`.
lp_start restricted(const std::vector<double>& x, const std::vector<double>& y,
                    const std::vector<int>& rows, const std::vector<int>& cols)
{
    lp_start start;
    start.x.reserve(rows.size());
    start.y.reserve(cols.size());
    for (int r : rows)
        start.x.push_back(x[r]);
    for (int c : cols)
        start.y.push_back(y[c]);
    return start;
}

// Counts a level of the recursion for as long as it lives.
class depth_step {
public:
    explicit depth_step(int& depth) : depth_(depth) { ++depth_; }
    depth_step(const depth_step&) = delete;
    depth_step& operator=(const depth_step&) = delete;
    ~depth_step() { --depth_; }

private:
    int& depth_;
};

class lp_branching {
public:
    lp_branching(const minimal_cover_params& params, long long work_limit)
        : params_(params), node_plan_(params.lp), limit_(work_limit)
    {
        node_plan_.first_iterations = params.lp.branching.node_first_iterations;
        node_plan_.cut_rounds = params.lp.branching.node_cut_rounds;
        node_plan_.round_iterations = params.lp.branching.node_round_iterations;
    }

    // A cover of `t` with at most `rows` rows into `out` (rows of `t`, in no order), or false.
    // The relaxations of `t`'s parts start from `warm` (per row and column of `t`).
    bool search(const table& t, long long rows, const lp_start& warm, std::vector<int>& out)
    {
        if (work_ >= limit_ || depth_ >= params_.lp.branching.most_depth) {
            complete_ = false;
            return false;
        }
        const depth_step step(depth_);
        work_meter meter{kUnlimited};
        const reduction core = reduce(t, meter);
        rows -= static_cast<long long>(core.taken.size());
        out = core.taken;
        if (rows < 0) {
            work_ += meter.used;
            return false;
        }
        const std::vector<part> parts = split(t, core.row_alive, core.col_alive, meter);
        work_ += meter.used;
        std::vector<const part*> large;
        for (const part& p : parts) {
            if (p.t.cols() > params_.lp.branching.exact_columns) {
                large.push_back(&p);
                continue;
            }
            if (!cover_small_part(p, rows, out))
                return false;
        }
        std::vector<lp_relaxation> relaxed;
        std::vector<long long> needed; // per large part: its bound, rounded up
        long long spare = rows;
        for (const part* p : large) {
            const lp_start start = restricted(warm.x, warm.y, p->parent_row, p->parent_col);
            relaxed.push_back(solve_relaxation(p->t, rows + 1, node_plan_, limit_, work_, &start));
            needed.push_back(static_cast<long long>(std::ceil(relaxed.back().bound - kMargin)));
            spare -= needed.back();
        }
        if (spare < 0)
            return false;
        for (std::size_t k = 0; k < large.size(); ++k) {
            // A part with others after it gets the fewest rows it can do with, so that they keep
            // the most spare: its searches ask for `needed` rows, then one more, and so on (each
            // one that fails either proves it or has marked the search incomplete). The last part
            // gets all the spare at once.
            long long extra = k + 1 == large.size() ? spare : 0;
            std::vector<int> found;
            while (extra <= spare && !branch(large[k]->t, needed[k] + extra, relaxed[k], found))
                ++extra;
            if (extra > spare)
                return false;
            spare -= static_cast<long long>(found.size()) - needed[k];
            for (int r : found)
                out.push_back(large[k]->parent_row[r]);
        }
        return true;
    }

    // Whether every node the search left was settled: its outcome is then a proof.
    bool complete() const { return complete_; }
    long long work() const { return work_; }

private:
    // The fewest rows of a part within the exact search's reach, taken into `out` and off `rows`.
    bool cover_small_part(const part& p, long long& rows, std::vector<int>& out)
    {
        work_meter exact{kUnlimited};
        std::vector<int> found;
        const long long limit = std::min(std::max(0LL, limit_ - work_),
                                         params_.lp.branching.exact_work_per_column * p.t.cols());
        const row_limit_search outcome = cover_within_rows(p.t, rows, limit, found, exact, params_);
        work_ += exact.used;
        if (outcome == row_limit_search::gave_up)
            complete_ = false;
        if (outcome != row_limit_search::found)
            return false;
        rows -= static_cast<long long>(found.size());
        for (int r : found)
            out.push_back(p.parent_row[r]);
        return true;
    }

    // How much branching on row r promises: x (1 - x), largest for a row the relaxation takes
    // half of, weighted by the square of the share of its columns' coverage that the row stands
    // for (a column counts 1 / coverage, the relaxation's rows summed over it): such a row moves
    // the relaxation further in both branches, so their bounds prune sooner. On random
    // 14-variable tables at 30% this settles about half as many searches again as x (1 - x)
    // alone, with less work; the square settled a few more than the square root or the share
    // itself.
    static double branching_score(const table& t, const lp_relaxation& lp,
                                  const std::vector<double>& coverage, int r)
    {
        const double x = lp.x[r];
        if (x <= 0 || x >= 1)
            return 0;
        double share = 0;
        for (int c : t.rc[r]) {
            assert(coverage[c] >= x); // a sum of values at least 0 that holds x
            share += 1 / coverage[c];
        }
        return x * (1 - x) * share * share;
    }

    // The two branches on the row of `t`'s relaxation `lp` that branching_score prefers, after
    // fixing by its reduced costs: a cover of `rows` rows holds no row whose reduced cost exceeds
    // rows - bound, and every row whose reduced cost is below its negative.
    bool branch(const table& t, long long rows, const lp_relaxation& lp, std::vector<int>& out)
    {
        const double slack = static_cast<double>(rows) - lp.bound;
        std::vector<char> open_row(t.rows(), 1), open_col(t.cols(), 1);
        std::vector<int> fixed;
        std::vector<double> coverage(t.cols(), 0.0);
        long long entries = 0;
        for (int r = 0; r < t.rows(); ++r) {
            for (int c : t.rc[r])
                coverage[c] += lp.x[r];
            entries += static_cast<long long>(t.rc[r].size());
        }
        int pivot = -1;
        double pivot_score = -1;
        for (int r = 0; r < t.rows(); ++r) {
            if (lp.reduced[r] < -slack - kMargin) {
                fixed.push_back(r);
                open_row[r] = 0;
                for (int c : t.rc[r])
                    open_col[c] = 0;
            } else if (lp.reduced[r] > slack + kMargin) {
                open_row[r] = 0;
            } else if (const double score = branching_score(t, lp, coverage, r);
                       score > pivot_score) {
                pivot = r;
                pivot_score = score;
            }
        }
        work_ += t.rows() + 2 * entries; // the coverage, then the scores' sums at most
        if (pivot < 0) {
            // Every row is fixed one way or the other: a cover when the fixed rows cover it all.
            if (std::find(open_col.begin(), open_col.end(), 1) != open_col.end() ||
                static_cast<long long>(fixed.size()) > rows)
                return false;
            out = std::move(fixed);
            return true;
        }
        for (const bool taken : {true, false}) {
            std::vector<char> rest_row = open_row, rest_col = open_col;
            rest_row[pivot] = 0;
            std::vector<int> chosen = fixed;
            if (taken) {
                chosen.push_back(pivot);
                for (int c : t.rc[pivot])
                    rest_col[c] = 0;
            }
            const long long room = rows - static_cast<long long>(chosen.size());
            if (room < 0)
                continue;
            work_meter meter{kUnlimited};
            const part rest = restrict_to(t, rest_row, rest_col, meter);
            work_ += meter.used;
            if (!every_column_has_a_row(rest.t))
                continue;
            std::vector<int> found;
            if (!search(rest.t, room, restricted(lp.x, lp.y, rest.parent_row, rest.parent_col),
                        found))
                continue;
            out = std::move(chosen);
            for (int r : found)
                out.push_back(rest.parent_row[r]);
            return true;
        }
        return false;
    }

    const minimal_cover_params& params_;
    lp_params node_plan_; // the relaxation's plan at the nodes
    const long long limit_;
    long long work_ = 0;
    bool complete_ = true;
    int depth_ = 0; // nodes on the path to the current one
};

} // namespace

row_limit_search cover_by_lp_branching(const table& t, const lp_relaxation& relaxed, long long rows,
                                       const minimal_cover_params& params, long long work_limit,
                                       std::vector<int>& cover, long long& work)
{
    table same_cost = t;
    std::fill(same_cost.lits.begin(), same_cost.lits.end(), 0);
    lp_branching search(params, work_limit);
    std::vector<int> found;
    const bool success = search.search(same_cost, rows, {relaxed.x, relaxed.y}, found);
    work += search.work();
    if (success) {
        assert(static_cast<long long>(found.size()) <= rows);
        std::sort(found.begin(), found.end());
        cover = std::move(found);
        return row_limit_search::found;
    }
    return search.complete() ? row_limit_search::none : row_limit_search::gave_up;
}

} // namespace cover_detail
