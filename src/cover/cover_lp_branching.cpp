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
// one gets a relaxation, started from its parent's solution and with the cuts that bound its
// parent's relaxation (rewritten for the rows the node fixed): without them each node has to find
// its cuts again. Only the cuts whose multiplier is large enough come along: each cut slows every
// iteration down, and the many with small multipliers help the bound little.
// A node whose bounds, rounded up, exceed the rows it has left is pruned; otherwise its reduced
// costs fix the rows they can, and the search branches on a row of value near 1/2 that carries
// much of its columns' coverage, into the cover first and then out of it.
// The two branches share out the node's covers, so a search that ends without a cover, having
// pruned every node by its bound or by a finished exact search, proves that there is none. The
// root's two branches run at the same time, on two threads. Each node stands for a share of the
// tree (half its parent's, split among its parent's parts), and a search that projects from the
// share it has settled that it would not end within its work gives up early.
// (docs/cover_tuning.md has the measurements behind these choices and their numbers.)
#include "cover_internal.h"
#include "cover_lp.h"
#include "parallel_run.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace cover_detail {
namespace {

constexpr double kMargin = 1e-6; // far above the error of the bound's sums
constexpr long long kUnlimited = std::numeric_limits<long long>::max();

// Maps the rows of a table that the sub-table's rows `parent_row` came from onto those rows.
void map_rows(const std::vector<int>& parent_row, row_fate& fate)
{
    for (std::size_t r = 0; r < parent_row.size(); ++r)
        fate.mapped[parent_row[r]] = static_cast<int>(r);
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

// Points a search's stop flag at `flag` for as long as it lives.
class stop_scope {
public:
    stop_scope(const std::atomic<bool>*& stop, const std::atomic<bool>& flag) : stop_(stop)
    {
        stop_ = &flag;
    }
    stop_scope(const stop_scope&) = delete;
    stop_scope& operator=(const stop_scope&) = delete;
    ~stop_scope() { stop_ = nullptr; }

private:
    const std::atomic<bool>*& stop_;
};

class lp_branching {
public:
    // `depth`: the nodes above the ones this search starts from.
    lp_branching(const minimal_cover_params& params, long long work_limit, int depth = 0)
        : params_(params), node_plan_(params.lp), limit_(work_limit), depth_(depth)
    {
        node_plan_.first_iterations = params.lp.branching.node_first_iterations;
        node_plan_.cut_rounds = params.lp.branching.node_cut_rounds;
        node_plan_.round_iterations = params.lp.branching.node_round_iterations;
        small_node_plan_ = node_plan_;
        small_node_plan_.zero_half_gap = params.lp.branching.node_zero_half_gap;
    }

    // A cover of `t` with at most `rows` rows into `out` (rows of `t`, in no order), or false.
    // The relaxations of `t`'s parts start from `warm` (per row and column of `t`); the node
    // stands for `share` of the search's tree.
    bool search(const table& t, long long rows, const lp_start& warm, std::vector<int>& out,
                double share = 1)
    {
        if (work_ >= limit_ || depth_ >= params_.lp.branching.most_depth || hopeless() ||
            (stop_ != nullptr && stop_->load())) {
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
            settled_ += share;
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
            if (!cover_small_part(p, rows, out, share))
                return false;
        }
        std::vector<lp_relaxation> relaxed;
        std::vector<long long> needed; // per large part: its bound, rounded up
        long long spare = rows;
        for (const part* p : large) {
            // The rows of another part make a cut over them useless here: the other part's cover
            // is not known.
            row_fate fate;
            fate.mapped.assign(t.rows(), row_fate::elsewhere);
            for (int r = 0; r < t.rows(); ++r)
                if (!core.row_alive[r])
                    fate.mapped[r] = row_fate::gone;
            for (int r : core.taken)
                fate.mapped[r] = row_fate::taken;
            map_rows(p->parent_row, fate);
            work_ += t.rows();
            const lp_start start =
                restricted(warm.x, warm.y, warm.cuts, p->parent_row, p->parent_col, fate);
            relaxed.push_back(
                solve_relaxation(p->t, rows + 1, plan_for(p->t), limit_, work_, &start));
            needed.push_back(static_cast<long long>(std::ceil(relaxed.back().bound - kMargin)));
            spare -= needed.back();
        }
        if (spare < 0) {
            settled_ += share;
            return false;
        }
        for (std::size_t k = 0; k < large.size(); ++k) {
            // A part with others after it gets the fewest rows it can do with, so that they keep
            // the most spare: its searches ask for `needed` rows, then one more, and so on (each
            // one that fails either proves it or has marked the search incomplete). The last part
            // gets all the spare at once.
            long long extra = k + 1 == large.size() ? spare : 0;
            // Each part's searches stand for an equal share of the node: an estimate, as the
            // parts' trees multiply rather than add.
            const double part_share = share / static_cast<double>(large.size());
            std::vector<int> found;
            while (extra <= spare &&
                   !branch(large[k]->t, needed[k] + extra, relaxed[k], found, part_share))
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
    // The solution `x`, `y` of a table and its cuts `cuts`, restricted to its rows `rows` and
    // columns `cols`: a sub-table whose rows, and what became of the others, `fate` describes.
    lp_start restricted(const std::vector<double>& x, const std::vector<double>& y,
                        const lp_cuts& cuts, const std::vector<int>& rows,
                        const std::vector<int>& cols, const row_fate& fate)
    {
        lp_start start;
        start.x.reserve(rows.size());
        start.y.reserve(cols.size());
        for (int r : rows)
            start.x.push_back(x[r]);
        for (int c : cols)
            start.y.push_back(y[c]);
        carry_cuts(cuts, fate, params_.lp.branching.least_carried_multiplier, start.cuts, work_);
        return start;
    }

    // The fewest rows of a part within the exact search's reach, taken into `out` and off `rows`;
    // a part it proves to need more settles the node's `share`.
    bool cover_small_part(const part& p, long long& rows, std::vector<int>& out, double share)
    {
        work_meter exact{kUnlimited};
        std::vector<int> found;
        const long long limit = std::min(std::max(0LL, limit_ - work_),
                                         params_.lp.branching.exact_work_per_column * p.t.cols());
        const row_limit_search outcome = cover_within_rows(p.t, rows, limit, found, exact, params_);
        work_ += exact.used;
        if (outcome == row_limit_search::gave_up)
            complete_ = false;
        else if (outcome == row_limit_search::none)
            settled_ += share;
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
    // the relaxation further in both branches, so their bounds prune sooner.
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
    bool branch(const table& t, long long rows, const lp_relaxation& lp, std::vector<int>& out,
                double share)
    {
        const double slack = static_cast<double>(rows) - lp.bound;
        std::vector<char> open_row(t.rows(), 1), open_col(t.cols(), 1);
        std::vector<int> fixed;
        const std::vector<double> coverage = column_coverage(t, lp.x);
        long long entries = 0;
        for (const std::vector<int>& cols : t.rc)
            entries += static_cast<long long>(cols.size());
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
                static_cast<long long>(fixed.size()) > rows) {
                settled_ += share;
                return false;
            }
            out = std::move(fixed);
            return true;
        }
        // The root's two branches may run at the same time; below it, one after the other, the
        // second only when the first finds nothing, as a depth-first search goes.
        if (depth_ == 1 && params_.lp.branching.parallel_root) {
            const std::optional<child> into =
                make_child(t, rows, lp, fixed, open_row, open_col, pivot, true);
            const std::optional<child> out_of =
                make_child(t, rows, lp, fixed, open_row, open_col, pivot, false);
            if (into && out_of)
                return branch_in_parallel(*into, *out_of, out, share / 2);
            // A branch that cannot be is settled.
            settled_ += (into ? 0 : share / 2) + (out_of ? 0 : share / 2);
            const std::optional<child>& only = into ? into : out_of;
            return only && search_child(*only, out, share / 2);
        }
        for (const bool taken : {true, false}) {
            const std::optional<child> next =
                make_child(t, rows, lp, fixed, open_row, open_col, pivot, taken);
            if (!next)
                settled_ += share / 2;
            else if (search_child(*next, out, share / 2))
                return true;
        }
        return false;
    }

    // A branch: the rows it has taken, the table they leave, the rows it may still take and the
    // relaxation's solution on that table.
    struct child {
        std::vector<int> chosen;
        part rest;
        long long room;
        lp_start warm;
    };

    // The branch that takes `pivot` into the cover (`taken`) or leaves it out, after the rows
    // `fixed` and without the rows and columns that `open_row` and `open_col` have closed; none
    // when it has too many rows or a column without a row.
    std::optional<child> make_child(const table& t, long long rows, const lp_relaxation& lp,
                                    const std::vector<int>& fixed,
                                    const std::vector<char>& open_row,
                                    const std::vector<char>& open_col, int pivot, bool taken)
    {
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
            return std::nullopt;
        work_meter meter{kUnlimited};
        part rest = restrict_to(t, rest_row, rest_col, meter);
        work_ += meter.used;
        if (!every_column_has_a_row(rest.t))
            return std::nullopt;
        row_fate fate;
        fate.mapped.assign(t.rows(), row_fate::gone);
        for (int r : chosen)
            fate.mapped[r] = row_fate::taken;
        map_rows(rest.parent_row, fate);
        work_ += t.rows();
        lp_start warm = restricted(lp.x, lp.y, lp.binding, rest.parent_row, rest.parent_col, fate);
        return child{std::move(chosen), std::move(rest), room, std::move(warm)};
    }

    // The branch's cover, in the rows of the table it came from, into `out`, or false; the
    // branch stands for `share` of the tree.
    bool search_child(const child& branch, std::vector<int>& out, double share)
    {
        std::vector<int> found;
        if (!search(branch.rest.t, branch.room, branch.warm, found, share))
            return false;
        out = branch.chosen;
        for (int r : found)
            out.push_back(branch.rest.parent_row[r]);
        return true;
    }

    // Both branches at once: the one into the cover on a thread of its own with a search of its
    // own, the other here, each with all the work left, so that the second core, idle by then
    // on most tables, doubles the work the root's branches get for little more wall time.
    // The result is the sequential order's, the branch into the cover first, whichever ends
    // first: once that branch has a cover, the other one's outcome cannot matter, so it is
    // stopped and its work is not counted (the count, like the result, depends on the table
    // alone); otherwise both run to their end. Each branch, `share` of the tree, measures its
    // progress against its own share and work.
    bool branch_in_parallel(const child& into, const child& out_of, std::vector<int>& out,
                            double share)
    {
        lp_branching other(params_, limit_ - work_, depth_);
        other.scope_ = {share, 0, 0};
        scope_ = {share, settled_, work_};
        std::atomic<bool> abandoned{false}; // this thread failed: the other one need not go on
        other.stop_ = &abandoned;
        std::atomic<bool> into_decides{false}; // that branch has a cover, or it failed
        std::vector<int> into_found;
        bool into_ok = false;
        parallel_run into_branch(
            [&other, &into, &into_found, share, &into_ok, &into_decides] {
                into_ok = other.search_child(into, into_found, share);
                if (into_ok)
                    into_decides = true;
            },
            {.abandoned = &abandoned, .failed = &into_decides});
        const long long work_before = work_;
        const bool was_complete = complete_;
        bool out_ok = false;
        std::vector<int> out_found;
        {
            const stop_scope watching(stop_, into_decides);
            out_ok = search_child(out_of, out_found, share);
        }
        into_branch.join();
        if (into_ok) {
            work_ = work_before + other.work_;
            complete_ = was_complete;
            out = std::move(into_found);
            return true;
        }
        work_ += other.work_;
        complete_ = complete_ && other.complete_;
        if (!out_ok)
            return false;
        out = std::move(out_found);
        return true;
    }

    // The relaxation's plan at `node`: one of at most `node_zero_half_columns` columns gets the
    // rounds of longer odd sets once its bound is within `node_zero_half_gap` of pruning it, not
    // only within the half a term that the part's own relaxation waits for, since a node that its
    // bound does not prune is branched on, which costs more than the rounds. On larger nodes the
    // rounds cost more and the work cap buys fewer nodes.
    const lp_params& plan_for(const table& node) const
    {
        return node.cols() <= params_.lp.branching.node_zero_half_columns ? small_node_plan_
                                                                          : node_plan_;
    }

    // Whether the search, past `projection_from` of its work, projects its tree to more than
    // `most_projected_work` times that work: the work spent so far over the share of the tree
    // settled with it, a rough estimate (the first branches are the deepest), which is why it
    // waits for some of the work to be spent.
    bool hopeless() const
    {
        const double most = params_.lp.branching.most_projected_work;
        const double work = static_cast<double>(limit_ - scope_.work);
        const double spent = static_cast<double>(work_ - scope_.work);
        if (most <= 0 || spent < params_.lp.branching.projection_from * work)
            return false;
        const double settled = (settled_ - scope_.settled) / scope_.share;
        return spent > most * work * settled;
    }

    // The part of the tree the search answers for, with its share settled and its work spent
    // when it took that part over.
    struct scope {
        double share;
        double settled;
        long long work;
    };

    const minimal_cover_params& params_;
    lp_params node_plan_;       // the relaxation's plan at the nodes
    lp_params small_node_plan_; // and at those within `node_zero_half_columns`
    const long long limit_;
    long long work_ = 0;
    bool complete_ = true;
    double settled_ = 0; // the share of the tree its pruned nodes stand for
    scope scope_{1, 0, 0};
    int depth_; // nodes on the path to the current one
    // Set while the search runs beside another branch on another thread: the search gives up
    // once it reads true (that branch has the cover preferred, or it failed).
    const std::atomic<bool>* stop_ = nullptr;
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
    const bool success =
        search.search(same_cost, rows, {relaxed.x, relaxed.y, relaxed.binding}, found);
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
