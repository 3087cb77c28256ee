// The Lagrangian heuristic for large covering tables (every row costs one term).
//
// The multipliers u of the Lagrangian bound (cover_lagrangian_bound.cpp: one per column, with
// reduced cost rc_r = 1 - sum_{c in r} u_c for row r) steer a greedy choice (rows whose reduced
// cost is low for the columns still open come first), and the rows that good covers share are
// fixed in turn so that the rest becomes a smaller table of the same kind ("column fixing" in the
// set-covering literature, where our rows are columns). Each cover found loses its redundant rows.
// The outline follows Caprara, Fischetti and Toth, "A heuristic method for the set covering
// problem" (1999); the code and its parameters are our own, and so is one addition: with most of
// the best cover fixed, the table left falls apart into small independent parts, which the exact
// search of cover_exact.cpp re-solves one by one (a large neighbourhood search).
//
// The phases, on one part of the cyclic core:
//  1. bound: deflected subgradient steps from u_c = 1 / (widest row of c), Polyak's step
//     towards the best cover's size; the best L(u) is the part's bound (recomputed in long
//     double at the end);
//  2. a dive without fixing: subgradient steps on the table left, greedy covers, then the first
//     rows of the greedy cover are fixed and the dive goes on with what they leave open;
//  3. rounds: dives that start with rows of the best cover fixed (those the multipliers like
//     best, covering a growing share of the columns), each followed by exact re-solves around
//     the best cover: narrow ones (most of the best cover fixed, every row kept) or, when the
//     caller asks (the large parts of the minimal cover), wide ones: the rows of high reduced
//     cost left out, and a share left open that adapts to what the exact search can settle;
//  4. the extension, when the caller grants one (large parts): more subgradient steps from the
//     best multipliers (on a part too large for the exact search the bound is all the proof it
//     can get, and the only measure of its gap), then more wide re-solves at them. It comes
//     last so that phases 1-3 do exactly what they do without it, and it keeps the best cover
//     and bound, so it can only improve on them. The caller's interlude, when given, runs just
//     before it and may make it unnecessary: a smaller cover and a bound that proves it.
// Every loop charges its list walks to the work budget; nothing depends on the clock.
#include "cover_lagrangian.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "cover_greedy_queue.h"
#include "cover_lagrangian_bound.h"

namespace cover_detail {
namespace {

constexpr double kEps = 1e-6; // margin for rounding a bound up: far above the error of the sums
constexpr double kNoLimit = 1e300; // a reduced-cost limit that keeps every row

// The rows `rows` of `s` as rows of the whole table, after `prefix`.
std::vector<int> whole_rows(const sparse_table& s, const std::vector<int>& rows,
                            std::vector<int> prefix = {})
{
    for (int r : rows)
        prefix.push_back(s.whole_row[r]);
    return prefix;
}

// The multipliers `u_whole` of the whole table's columns on the columns of `s`.
std::vector<double> multipliers_on(const sparse_table& s, const std::vector<double>& u_whole)
{
    std::vector<double> u(s.cols);
    for (int c = 0; c < s.cols; ++c)
        u[c] = u_whole[s.whole_col[c]];
    return u;
}

// What the greedy choice knows of each row r: gamma_r = 1 - (u over r's open columns) and mu_r =
// r's open columns.
struct open_costs {
    std::vector<double> gamma;
    std::vector<int> mu;
};

open_costs initial_open_costs(const sparse_table& m, const std::vector<double>& u)
{
    open_costs costs{std::vector<double>(m.rows, 1.0), std::vector<int>(m.rows)};
    for (int r = 0; r < m.rows; ++r) {
        costs.mu[r] = m.row_start[r + 1] - m.row_start[r];
        for (int k = m.row_start[r]; k < m.row_start[r + 1]; ++k)
            costs.gamma[r] -= u[m.row_cols[k]];
    }
    return costs;
}

// Heap key of row r: its score (gamma / mu when gamma > 0, else gamma * mu) rounded to float, in
// an order-preserving bit pattern, above the row number.
std::uint64_t greedy_key(const open_costs& costs, int r)
{
    const double gamma = costs.gamma[r];
    const int mu = costs.mu[r];
    const float score = static_cast<float>(gamma > 0 ? gamma / mu : gamma * mu);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(score);
    const std::uint32_t ordered = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return (static_cast<std::uint64_t>(ordered) << 32) | static_cast<std::uint32_t>(r);
}

// Takes row r: its open columns become covered and leave gamma and mu of every row that has them.
// Returns the list steps walked.
long long take_row(const sparse_table& m, const std::vector<double>& u, int r,
                   std::vector<char>& covered, int& open, open_costs& costs)
{
    long long steps = 0;
    for (int k = m.row_start[r]; k < m.row_start[r + 1]; ++k) {
        const int c = m.row_cols[k];
        if (covered[c])
            continue;
        covered[c] = 1;
        --open;
        for (int q = m.col_start[c]; q < m.col_start[c + 1]; ++q) {
            const int other = m.col_rows[q];
            --costs.mu[other];
            costs.gamma[other] += u[c];
        }
        steps += m.col_start[c + 1] - m.col_start[c];
    }
    return steps;
}

// Greedy cover of `m` on Lagrangian costs: the row of least score (greedy_key; ties to the lower
// row) is taken until every column is covered. A row whose score changed since its key was pushed
// goes back with its new key. Rows in the order taken.
std::vector<int> lagrangian_greedy(const sparse_table& m, const std::vector<double>& u,
                                   long long& work)
{
    open_costs costs = initial_open_costs(m, u);
    std::vector<std::uint64_t> keys(m.rows);
    for (int r = 0; r < m.rows; ++r)
        keys[r] = greedy_key(costs, r);
    greedy_queue queue(std::move(keys));
    std::vector<char> covered(m.cols, 0), taken(m.rows, 0);
    std::vector<int> order;
    int open = m.cols;
    long long steps = 2LL * m.entries() + m.rows;
    while (open > 0) {
        const std::uint64_t top = queue.pop();
        const int r = static_cast<int>(top & 0xFFFFFFFFu);
        ++steps;
        if (taken[r] || costs.mu[r] == 0)
            continue;
        const std::uint64_t now = greedy_key(costs, r);
        if (now != top) { // stale entry: the row's open columns changed since it was pushed
            queue.push(now);
            continue;
        }
        taken[r] = 1;
        order.push_back(r);
        steps += take_row(m, u, r, covered, open, costs);
    }
    work += steps + steps / 4; // heap operations cost a little more than list steps
    return order;
}

// The independent parts of a restricted table; the ones asked for are built as tables of their own.
struct table_parts {
    int count = 0;
    std::vector<int> part_of_col;       // column of the restricted table -> its part
    std::vector<table> tables;          // part -> its table (empty unless built)
    std::vector<std::vector<int>> rows; // part -> its rows, as rows of the restricted table
};

// Columns of `s` joined through shared rows: for each column, the root column of its part.
std::vector<int> part_roots(const sparse_table& s)
{
    std::vector<int> parent(s.cols);
    for (int c = 0; c < s.cols; ++c)
        parent[c] = c;
    auto find = [&](int x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    };
    for (int r = 0; r < s.rows; ++r)
        for (int k = s.row_start[r] + 1; k < s.row_start[r + 1]; ++k)
            parent[find(s.row_cols[k])] = find(s.row_cols[s.row_start[r]]);
    std::vector<int> root(s.cols);
    for (int c = 0; c < s.cols; ++c)
        root[c] = find(c);
    return root;
}

// The parts of `s`, numbered in the order of their first column, without their tables.
table_parts number_parts(const sparse_table& s)
{
    const std::vector<int> root = part_roots(s);
    table_parts parts;
    parts.part_of_col.assign(s.cols, -1);
    for (int c = 0; c < s.cols; ++c) {
        if (parts.part_of_col[root[c]] < 0)
            parts.part_of_col[root[c]] = parts.count++;
        parts.part_of_col[c] = parts.part_of_col[root[c]];
    }
    return parts;
}

// Row r of `s` as a row of its part (literals do not count here), with the columns' local numbers
// `local_col`.
void add_row_to_part(const sparse_table& s, int r, int part, const std::vector<int>& local_col,
                     table_parts& parts)
{
    table& p = parts.tables[part];
    const int local_row = p.rows();
    p.rc.emplace_back();
    p.rc.back().reserve(s.row_start[r + 1] - s.row_start[r]);
    for (int k = s.row_start[r]; k < s.row_start[r + 1]; ++k) {
        p.rc.back().push_back(local_col[s.row_cols[k]]);
        p.cr[local_col[s.row_cols[k]]].push_back(local_row);
    }
    p.lits.push_back(0);
    parts.rows[part].push_back(r);
}

// The tables of the parts flagged in `wanted`; rows and columns keep the order of `s` within
// each part. Most parts are not wanted, and building only the others saves most of the time.
void build_parts(const sparse_table& s, const std::vector<char>& wanted, table_parts& parts)
{
    parts.tables.assign(parts.count, table{});
    parts.rows.assign(parts.count, {});
    std::vector<int> local_col(s.cols, -1);
    for (int c = 0; c < s.cols; ++c) {
        const int part = parts.part_of_col[c];
        if (!wanted[part])
            continue;
        local_col[c] = parts.tables[part].cols();
        parts.tables[part].cr.emplace_back();
    }
    // The lists' lengths first, so that each is allocated once.
    std::vector<int> rows_of_col(s.cols, 0), rows_of_part(parts.count, 0);
    for (int r = 0; r < s.rows; ++r) {
        const int part = parts.part_of_col[s.row_cols[s.row_start[r]]];
        if (!wanted[part])
            continue;
        ++rows_of_part[part];
        for (int k = s.row_start[r]; k < s.row_start[r + 1]; ++k)
            ++rows_of_col[s.row_cols[k]];
    }
    for (int c = 0; c < s.cols; ++c)
        if (local_col[c] >= 0)
            parts.tables[parts.part_of_col[c]].cr[local_col[c]].reserve(rows_of_col[c]);
    for (int part = 0; part < parts.count; ++part)
        if (wanted[part]) {
            parts.tables[part].rc.reserve(rows_of_part[part]);
            parts.tables[part].lits.reserve(rows_of_part[part]);
            parts.rows[part].reserve(rows_of_part[part]);
        }
    for (int r = 0; r < s.rows; ++r) {
        const int part = parts.part_of_col[s.row_cols[s.row_start[r]]];
        if (wanted[part])
            add_row_to_part(s, r, part, local_col, parts);
    }
}

// Flags of the rows fixed into a cover and of the columns they cover (over the whole table).
struct fixing {
    std::vector<char> is_fixed, covered;
};

// Everything one call works on: the whole table, the best cover, the multipliers of the best bound.
class heuristic {
public:
    heuristic(const table& t, const std::vector<int>& start, const lagrangian_budget& budget,
              const exact_cover_fn& exact, const lagrangian_params& params,
              const interlude_fn& interlude)
        : table_(t), budget_(budget.work), bound_budget_(params.bound_share.of(budget.work)),
          extension_(budget), best_cover_(start), exact_(exact), params_(params),
          interlude_(interlude)
    {
        whole_ = sparse_from_table(t, work_);
        cover_count_.assign(whole_.cols, 0);
    }

    lagrangian_result run()
    {
        lagrangian_result result;
        bound_phase(result, initial_multipliers(whole_));
        if (!proven(result.bound))
            improve(result);
        if (interlude_ && !proven(result.bound))
            run_interlude(result.bound);
        if (!proven(result.bound))
            extend(result);
        std::sort(best_cover_.begin(), best_cover_.end());
        result.cover = best_cover_;
        return result;
    }

    long long work() const { return work_; }

private:
    bool out_of_budget() const { return work_ >= budget_; }
    double best_size() const { return static_cast<double>(best_cover_.size()); }
    // True when no cover can be smaller than the best one by `bound`, or by the interlude's bound.
    bool proven(double bound) const
    {
        return std::ceil(std::max(bound, interlude_bound_) - kEps) >= best_size();
    }

    void run_interlude(double bound)
    {
        std::sort(best_cover_.begin(), best_cover_.end());
        std::vector<int> cover = best_cover_;
        interlude_bound_ = interlude_(cover, bound);
        if (cover.size() < best_cover_.size())
            best_cover_ = std::move(cover);
    }
    // Rows the best cover has beyond `fixed`: the target of a table left once `fixed` is taken.
    double room(const std::vector<int>& fixed) const
    {
        return best_size() - static_cast<double>(fixed.size());
    }

    // Subgradient optimisation on the whole table; its best multipliers give the bound.
    void bound_phase(lagrangian_result& result, std::vector<double> start)
    {
        subgradient_optimiser optimiser(whole_, std::move(start), best_size(), params_);
        optimise_whole(optimiser);
        result.u = optimiser.best_u();
        result.bound = lagrangian_value(whole_, result.u, &result.reduced, work_);
        consider_whole(lagrangian_greedy(whole_, result.u, work_));
        reduced_cost_ = result.reduced;
    }

    // Steps until the bound's share of the budget is spent, the bound proves the best cover or it
    // stalls over a window; every so often a greedy cover from the current multipliers, which
    // also lowers the target when it is better.
    void optimise_whole(subgradient_optimiser& optimiser)
    {
        const long long per_step = subgradient_optimiser::work_per_step(whole_);
        double mark = -1e300;
        for (int i = 0; i < params_.bound_steps; ++i) {
            if (work_ + per_step > bound_budget_)
                break;
            optimiser.step(work_);
            if (proven(optimiser.best()))
                break;
            if (i % params_.bound_greedy_every == params_.bound_greedy_every - 1) {
                consider_whole(lagrangian_greedy(whole_, optimiser.u(), work_));
                optimiser.set_target(best_size());
            }
            if (i % params_.stall_window == params_.stall_window - 1) {
                if (optimiser.best() < mark + params_.stall_gain)
                    break;
                mark = optimiser.best();
            }
        }
    }

    // A cover of the whole table (rows of `whole_`) from a greedy run on it.
    void consider_whole(const std::vector<int>& rows) { consider(whole_rows(whole_, rows)); }

    // Adds the rows `rows` to the count of rows covering each column.
    void count_cover(const std::vector<int>& rows)
    {
        for (int r : rows)
            for (int c : table_.rc[r])
                ++cover_count_[c];
    }

    // Zeroes the counts on the columns of `rows`.
    void clear_counts(const std::vector<int>& rows)
    {
        for (int r : rows)
            for (int c : table_.rc[r])
                cover_count_[c] = 0;
    }

    // Drops redundant rows of a cover and keeps it if it is smaller than the best so far.
    void consider(std::vector<int> cover)
    {
        count_cover(cover);
        std::vector<int> kept = without_redundant_rows(cover);
        clear_counts(kept);
        if (kept.size() < best_cover_.size()) {
            std::sort(kept.begin(), kept.end());
            best_cover_ = std::move(kept);
        }
    }

    // The rows of `cover` (counted in cover_count_) that stay when the redundant ones go, rows of
    // highest reduced cost first; the counts follow the rows dropped. Only rows redundant at the
    // start can become redundant (counts only fall), and they are few, so only they are sorted.
    std::vector<int> without_redundant_rows(const std::vector<int>& cover)
    {
        const auto redundant = [&](int r) {
            return std::ranges::all_of(table_.rc[r], [&](int c) { return cover_count_[c] >= 2; });
        };
        long long steps = 0;
        std::vector<int> kept, candidates;
        for (int r : cover) {
            (redundant(r) ? candidates : kept).push_back(r);
            steps += static_cast<long long>(table_.rc[r].size());
        }
        if (!reduced_cost_.empty())
            std::stable_sort(candidates.begin(), candidates.end(),
                             [&](int a, int b) { return reduced_cost_[a] > reduced_cost_[b]; });
        for (int r : candidates) {
            if (redundant(r)) {
                for (int c : table_.rc[r])
                    --cover_count_[c];
            } else {
                kept.push_back(r);
            }
        }
        work_ += 3 * steps;
        return kept;
    }

    // Column fixing: dives that fix rows of good covers and solve what is left the same way.
    void improve(const lagrangian_result& result)
    {
        double share = params_.first_share;
        dive({}, result.u);
        for (int round = 0; round < params_.rounds && !out_of_budget() && !proven(result.bound);
             ++round) {
            const std::size_t before = best_cover_.size();
            dive(rows_to_fix(result.u, share), result.u);
            const resolve_plan plan{params_.exact_share, params_.exact_work, kNoLimit};
            for (int k = 0; k < params_.exact_rounds && exact_ && !out_of_budget(); ++k) {
                if (extension_.wide_resolves)
                    wide_round(result.u);
                else
                    exact_round(result.u, plan);
            }
            share =
                best_cover_.size() < before ? params_.first_share : share * params_.share_growth;
            if (share >= 1.0)
                share = params_.first_share;
        }
    }

    // The extension: subgradient steps from the best multipliers until they stall or their share
    // is spent, the better bound kept; then wide re-solves around the best cover at the
    // multipliers of the best bound.
    void extend(lagrangian_result& result)
    {
        bound_budget_ = work_ + extension_.bound_extension;
        if (extension_.bound_extension > 0) {
            lagrangian_result again;
            bound_phase(again, result.u);
            if (again.bound > result.bound)
                result = std::move(again);
            reduced_cost_ = result.reduced;
        }
        budget_ = work_ + extension_.resolve_extension;
        while (exact_ && !out_of_budget() && !proven(result.bound))
            wide_round(result.u);
    }

    // A wide re-solve: the rows of high reduced cost left out, so that the parts are sparser and
    // a larger share of the columns can be left open; that share shrinks when the exact search
    // ran out of work on a part and grows when it settled every part.
    void wide_round(const std::vector<double>& u)
    {
        const bool ran_out =
            exact_round(u, {1.0 - open_, params_.resolve_work, params_.resolve_reduced_cost_limit});
        open_ = ran_out ? open_ * params_.open_shrink
                        : std::min(params_.most_open, open_ * params_.open_growth);
    }

    // Fixes row r; returns the columns it covers that were open.
    int fix_row(int r, fixing& flags) const
    {
        flags.is_fixed[r] = 1;
        int newly_covered = 0;
        for (int c : table_.rc[r])
            if (!flags.covered[c]) {
                flags.covered[c] = 1;
                ++newly_covered;
            }
        return newly_covered;
    }

    fixing fix_rows(const std::vector<int>& fixed) const
    {
        fixing flags{std::vector<char>(whole_.rows, 0), std::vector<char>(whole_.cols, 0)};
        for (int r : fixed)
            fix_row(r, flags);
        return flags;
    }

    // How an exact re-solve goes: the share of the columns that the fixed rows cover, the work of
    // one part, and the reduced cost above which rows outside the best cover stay out.
    struct resolve_plan {
        double share;
        long long cap;
        double reduced_cost_limit;
    };

    // Fixes rows of the best cover (as rows_to_fix, with the order perturbed at random); the open
    // columns with the rows that may cover them fall apart into independent parts, and each part
    // where the best cover spends two rows or more goes to the exact solver for a cover with fewer
    // rows than that. Returns true when the solver ran out of work on a part.
    bool exact_round(const std::vector<double>& u, const resolve_plan& plan)
    {
        const std::vector<int> fixed = rows_to_fix(u, plan.share, true);
        const fixing flags = fix_rows(fixed);
        const sparse_table left = restrict_table(
            whole_, rows_left_out(flags, plan.reduced_cost_limit), flags.covered, work_);
        table_parts parts = number_parts(left);
        work_ += 3 * left.entries() + left.rows + left.cols;
        std::vector<int> part_of_row(whole_.rows, -1); // row of the whole table -> its part
        for (int r = 0; r < left.rows; ++r)
            part_of_row[left.whole_row[r]] = parts.part_of_col[left.row_cols[left.row_start[r]]];
        // The best cover's rows in each part; only parts where it spends two or more can improve.
        std::vector<int> spent(parts.count, 0);
        for (int r : best_cover_)
            if (!flags.is_fixed[r] && part_of_row[r] >= 0)
                ++spent[part_of_row[r]];
        std::vector<char> wanted(parts.count, 0);
        for (int i = 0; i < parts.count; ++i)
            wanted[i] = spent[i] >= 2;
        build_parts(left, wanted, parts);
        std::vector<int> cover = fixed;
        bool ran_out = false;
        const std::vector<char> replaced =
            resolve_parts(left, parts, spent, plan.cap, cover, ran_out);
        if (std::ranges::find(replaced, char{1}) == replaced.end())
            return ran_out;
        for (int r : best_cover_)
            if (!flags.is_fixed[r] && (part_of_row[r] < 0 || !replaced[part_of_row[r]]))
                cover.push_back(r);
        consider(std::move(cover));
        return ran_out;
    }

    // The rows a re-solve leaves out: the fixed ones and, below kNoLimit, the rows outside the best
    // cover whose reduced cost is above `limit`. The best cover's rows stay, so every part keeps a
    // cover.
    std::vector<char> rows_left_out(const fixing& flags, double limit)
    {
        std::vector<char> out = flags.is_fixed;
        if (limit >= kNoLimit)
            return out;
        std::vector<char> in_best(whole_.rows, 0);
        for (int r : best_cover_)
            in_best[r] = 1;
        for (int r = 0; r < whole_.rows; ++r)
            if (!in_best[r] && reduced_cost_[r] > limit)
                out[r] = 1;
        work_ += whole_.rows + static_cast<long long>(best_cover_.size());
        return out;
    }

    // While the budget lasts, asks the exact solver for a cover of each part with fewer rows than
    // the best cover spends there (`spent`; parts where it spends one row are left alone), at most
    // `cap` units each. The rows of each cover found go to `cover`, and `ran_out` is set when the
    // solver stopped on a part for want of work; returns the flags of the parts replaced.
    std::vector<char> resolve_parts(const sparse_table& left, const table_parts& parts,
                                    const std::vector<int>& spent, long long cap,
                                    std::vector<int>& cover, bool& ran_out)
    {
        std::vector<char> replaced(parts.tables.size(), 0);
        for (std::size_t i = 0; i < parts.tables.size() && !out_of_budget(); ++i) {
            if (spent[i] < 2)
                continue;
            work_meter local{std::min(cap, budget_ - work_)};
            std::vector<int> out;
            const bool found = exact_(parts.tables[i], spent[i] - 1, local.budget, out, local);
            work_ += local.used;
            if (!found && local.exhausted())
                ran_out = true;
            if (!found)
                continue;
            replaced[i] = 1;
            for (int k : out)
                cover.push_back(left.whole_row[parts.rows[i][k]]);
        }
        return replaced;
    }

    double next_random()
    {
        std::uint64_t z = (random_state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }

    // The rows of the best cover that cover their columns most cheaply under u (a row's columns
    // that other rows of the cover also cover count in part), fixed until they cover `share` of the
    // columns.
    std::vector<int> rows_to_fix(const std::vector<double>& u, double share, bool perturb = false)
    {
        count_cover(best_cover_);
        std::vector<std::pair<double, int>> costs = fixing_costs(u, perturb);
        clear_counts(best_cover_);
        std::sort(costs.begin(), costs.end());
        std::vector<char> seen(whole_.cols, 0);
        int covered = 0;
        std::vector<int> fixed;
        for (const auto& [cost, r] : costs) {
            if (covered >= share * whole_.cols)
                break;
            fixed.push_back(r);
            for (int c : table_.rc[r])
                if (!seen[c]) {
                    seen[c] = 1;
                    ++covered;
                }
        }
        return fixed;
    }

    // Per row of the best cover (counted in cover_count_): its reduced cost, if positive, plus the
    // share of u of its columns that other rows of the cover also pay for; randomly perturbed when
    // `perturb` is set. Pairs of cost and row, in the best cover's order.
    std::vector<std::pair<double, int>> fixing_costs(const std::vector<double>& u, bool perturb)
    {
        std::vector<std::pair<double, int>> costs;
        for (int r : best_cover_) {
            double cost = std::max(0.0, reduced_cost_[r]);
            for (int c : table_.rc[r])
                cost += u[c] * (cover_count_[c] - 1) / cover_count_[c];
            if (perturb)
                cost = cost * (0.5 + next_random()) + 0.05 * next_random();
            costs.emplace_back(cost, r);
            work_ += 2 * static_cast<long long>(table_.rc[r].size());
        }
        return costs;
    }

    // With `fixed` taken, repeatedly: optimise the multipliers of the table left, take greedy
    // covers of it along the way, and fix the first rows of the greedy cover at the best
    // multipliers, until the table is empty or the bound says nothing smaller than the best cover
    // can come out.
    void dive(std::vector<int> fixed, const std::vector<double>& u_whole)
    {
        fixing flags = fix_rows(fixed);
        while (!out_of_budget()) {
            const sparse_table left = restrict_table(whole_, flags.is_fixed, flags.covered, work_);
            if (left.cols == 0) {
                consider(fixed);
                return;
            }
            subgradient_optimiser optimiser(left, multipliers_on(left, u_whole), room(fixed),
                                            params_);
            dive_steps(optimiser, left, fixed);
            // Nothing below the best size with these rows fixed: stop the dive.
            if (static_cast<double>(fixed.size()) + optimiser.best() > best_size() - 1 + kEps)
                return;
            const std::vector<int> order = lagrangian_greedy(left, optimiser.best_u(), work_);
            consider(whole_rows(left, order, fixed));
            fix_leading_rows(left, order, fixed, flags);
        }
    }

    // Subgradient steps on the table `left` that `fixed` leaves, with a greedy cover every so
    // often, which also lowers the target when it is better.
    void dive_steps(subgradient_optimiser& optimiser, const sparse_table& left,
                    const std::vector<int>& fixed)
    {
        for (int i = 0; i < params_.dive_steps && !out_of_budget(); ++i) {
            optimiser.step(work_);
            if (i % params_.dive_greedy_every == params_.dive_greedy_every - 1) {
                consider(whole_rows(left, lagrangian_greedy(left, optimiser.u(), work_), fixed));
                optimiser.set_target(room(fixed));
            }
        }
    }

    // Fixes the first rows of the greedy cover `order` of `left`, enough to cover dive_fix of its
    // columns (at least one row).
    void fix_leading_rows(const sparse_table& left, const std::vector<int>& order,
                          std::vector<int>& fixed, fixing& flags) const
    {
        int newly_covered = 0;
        for (int r : order) {
            const int row = left.whole_row[r];
            fixed.push_back(row);
            newly_covered += fix_row(row, flags);
            if (newly_covered >= params_.dive_fix * left.cols)
                break;
        }
    }

    const table& table_;
    long long budget_;       // the work at which the current phase ends
    long long bound_budget_; // the work at which the bound's steps end
    const lagrangian_budget extension_;
    long long work_ = 0;
    sparse_table whole_;
    std::vector<int> best_cover_;
    std::vector<int> cover_count_;     // per column: rows of the cover being examined that cover it
    std::vector<double> reduced_cost_; // per row of the whole table, at the bound's multipliers
    const exact_cover_fn& exact_;
    const lagrangian_params& params_;
    std::uint64_t random_state_ = 0x9E3779B97F4A7C15ULL;
    const interlude_fn& interlude_;
    double interlude_bound_ = -1e300; // none until the interlude has run
    // The share of the columns the next wide re-solve leaves open.
    double open_ = params_.first_open;
};

} // namespace

long long lagrangian_planned_work(const table& t, const lagrangian_params& params)
{
    long long entries = 0;
    for (const auto& cols : t.rc)
        entries += static_cast<long long>(cols.size());
    return params.planned_work_per_column * t.cols() +
           params.planned_work_per_entry * (entries + t.rows());
}

lagrangian_result lagrangian_cover(const table& t, const std::vector<int>& start,
                                   const lagrangian_budget& budget, work_meter& wm,
                                   const exact_cover_fn& exact, const lagrangian_params& params,
                                   const interlude_fn& interlude)
{
    heuristic h(t, start, budget, exact, params, interlude);
    lagrangian_result res = h.run();
    wm.spend(h.work());
    return res;
}

} // namespace cover_detail
