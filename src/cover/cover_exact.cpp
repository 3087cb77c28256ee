// Exact search by reduction and branching (the classic recursive unate-covering scheme).
//
// One skeleton serves two objectives. A node reduces its table, splits it into independent parts,
// bounds each part, and solves the parts one by one; a connected part branches on the column with
// the fewest usable rows, trying those rows best first, each tried row deleted for its later
// siblings. Every node looks only for covers strictly cheaper than its limit, so finishing without
// giving up proves there is none cheaper than what it returns; a result >= 0 is always a complete,
// valid cover, even when the budget ran out.
//
// The objectives run in this order because the second needs the first's answer: the term search
// finds the least number of terms on a copy of the table in which every row costs the same, then
// the literal search visits only covers of exactly that many terms, which lets every node use the
// row-count equality in its bound and lets a split node solve its parts one by one: each part
// needs exactly its own term minimum, and the minima must add up to the terms left, or the node
// holds no such cover.
#include "cover_internal.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace cover_detail {

namespace {

// The limit on one search's work, shared by its nodes: once the meter reaches it the search gives
// up for good.
class search_budget {
public:
    search_budget(work_meter& meter, long long limit) : meter_(meter), limit_(limit) {}
    work_meter& meter() { return meter_; }
    bool exhausted()
    {
        if (meter_.used >= limit_)
            given_up_ = true;
        return given_up_;
    }
    bool given_up() const { return given_up_; }

private:
    work_meter& meter_;
    long long limit_;
    bool given_up_ = false;
};

// The live rows of the column with the fewest of them (the first such column): branching there
// gives the fewest children.
std::vector<int> rows_of_tightest_column(const table& t, const std::vector<char>& row_alive)
{
    int col = -1;
    std::size_t fewest = 0;
    for (int c = 0; c < t.cols(); ++c) {
        std::size_t n = 0;
        for (int r : t.cr[c])
            n += row_alive[r];
        if (col < 0 || n < fewest) {
            col = c;
            fewest = n;
        }
    }
    std::vector<int> rows;
    for (int r : t.cr[col])
        if (row_alive[r])
            rows.push_back(r);
    return rows;
}

// The skeleton. An objective supplies, in its own unit of cost:
//   goal, plan           what a node looks for (goal.limit: cost to beat) and a part's bounds
//                        (plan.bound, plan.unusable, plan.required, plan.warm);
//   cost(t, rows)        the cost of rows of `t`;
//   after(goal, rows, cost)  the goal left once `rows` rows costing `cost` are taken;
//   reachable(goal)      whether a goal can still be met at all;
//   empty_cost(goal)     the cost of covering an empty table, or -1;
//   plan_parts(parts, goal, plans)  each part's bound and incumbent; false prunes the node;
//   lagrangian_bound(t, room, plan) a stronger bound for a large part, cheaper than `room`;
//   part_goal(plan, limit)          the goal of a part given its limit;
//   incumbent(t, plan, cover)       a cover to start from, if any;
//   order_rows(t, plan, rows)       the order in which to try a column's rows.
template <class Objective>
class branch_and_bound {
    using goal = typename Objective::goal;
    using plan = typename Objective::plan;

public:
    branch_and_bound(Objective& objective, search_budget& budget, int lagrangian_columns)
        : objective_(objective), budget_(budget), lagrangian_columns_(lagrangian_columns)
    {
    }

    // Cheapest cover of `t` meeting `wanted` (rows into `out`), or -1 if none exists or the search
    // gave up first. With `enough` >= 0 the search stops at the first cover costing at most that
    // (of independent parts, the last stops at its first cover, the others find their minima),
    // which need not be the cheapest.
    long long solve(const table& t, goal wanted, std::vector<int>& out, const multipliers& warm,
                    long long enough = -1)
    {
        if (budget_.exhausted())
            return -1;
        const reduction core = reduce(t, budget_.meter());
        // The essential rows' cost is kept apart in `total`, so only their number leaves the goal.
        long long total = objective_.cost(t, core.taken);
        wanted = objective_.after(wanted, static_cast<long long>(core.taken.size()), 0);
        if (!objective_.reachable(wanted) || total >= wanted.limit)
            return -1;
        const std::vector<part> parts = split(t, core.row_alive, core.col_alive, budget_.meter());
        std::vector<plan> plans;
        if (!objective_.plan_parts(parts, wanted, plans))
            return -1;
        long long rest = 0;
        for (const plan& part_plan : plans)
            rest += part_plan.bound;
        if (total + rest >= wanted.limit)
            return -1;
        if (!tighten_bounds(parts, warm, wanted.limit - total, plans, rest))
            return -1;
        out = core.taken;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            rest -= plans[i].bound;
            std::vector<int> sub;
            // Only the last part may stop at its first cover: one that an earlier part stopped at
            // could leave the parts after it less than their minima, short of their bounds, and
            // the node would report no cover where there is one.
            const bool last = i + 1 == parts.size();
            const long long part_enough = enough < 0 || !last ? -1 : enough - total;
            const long long cost = solve_connected(parts[i].t, plans[i],
                                                   wanted.limit - total - rest, sub, part_enough);
            if (cost < 0)
                return -1;
            total += cost;
            for (int r : sub)
                out.push_back(parts[i].parent_row[r]);
        }
        return total;
    }

    // The same for a reduced, connected table with the bounds of `part_plan`, cheaper than `limit`.
    long long solve_connected(const table& t, const plan& part_plan, long long limit,
                              std::vector<int>& out, long long enough = -1)
    {
        long long best = -1;
        std::vector<int> start;
        if (objective_.incumbent(t, part_plan, start) && objective_.cost(t, start) < limit) {
            best = limit = objective_.cost(t, start);
            out = std::move(start);
        }
        if (part_plan.bound >= limit || budget_.exhausted() || (best >= 0 && best <= enough))
            return best;
        std::vector<char> row_alive(t.rows(), 1), col_alive(t.cols(), 1);
        if (!part_plan.unusable.empty())
            for (int r = 0; r < t.rows(); ++r)
                row_alive[r] = part_plan.unusable[r] ? 0 : 1;
        std::vector<int> forced;
        for (int r = 0; r < static_cast<int>(part_plan.required.size()); ++r)
            if (part_plan.required[r])
                forced.push_back(r);
        if (!forced.empty())
            return take_forced_rows(t, part_plan, forced, row_alive, col_alive, limit, best, out);
        return branch(t, part_plan, row_alive, col_alive, limit, best, out, enough);
    }

private:
    // Raises the bounds of the parts large enough for the objective's Lagrangian bound, with the
    // multipliers of `warm` as their start; `rest` is the sum of the bounds. False once that sum
    // reaches `room`, the cost left for the parts: nothing cheaper is here.
    bool tighten_bounds(const std::vector<part>& parts, const multipliers& warm, long long room,
                        std::vector<plan>& plans, long long& rest)
    {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].t.cols() < lagrangian_columns_)
                continue;
            const long long part_room = room - (rest - plans[i].bound);
            plans[i].warm = restrict_multipliers(warm, parts[i].parent_col);
            const long long bound = objective_.lagrangian_bound(parts[i].t, part_room, plans[i]);
            if (bound > plans[i].bound) {
                rest += bound - plans[i].bound;
                plans[i].bound = bound;
            }
            if (rest >= room)
                return false;
        }
        return true;
    }

    // A single child with every row of `forced` taken.
    long long take_forced_rows(const table& t, const plan& part_plan,
                               const std::vector<int>& forced, std::vector<char>& row_alive,
                               std::vector<char>& col_alive, long long limit, long long best,
                               std::vector<int>& out)
    {
        for (int r : forced) {
            if (!row_alive[r])
                return best; // required and excluded: nothing cheaper here
            row_alive[r] = 0;
            for (int c : t.rc[r])
                col_alive[c] = 0;
        }
        const long long forced_cost = objective_.cost(t, forced);
        const goal wanted = objective_.after(objective_.part_goal(part_plan, limit),
                                             static_cast<long long>(forced.size()), forced_cost);
        if (!objective_.reachable(wanted))
            return best;
        const part sub = restrict_to(t, row_alive, col_alive, budget_.meter());
        std::vector<int> rest;
        const long long cost =
            !every_column_has_a_row(sub.t) ? -1
            : sub.t.cols() == 0
                ? objective_.empty_cost(wanted)
                : solve(sub.t, wanted, rest, restrict_multipliers(part_plan.warm, sub.parent_col));
        if (cost >= 0 && cost + forced_cost < limit) {
            best = cost + forced_cost;
            out = forced;
            for (int q : rest)
                out.push_back(sub.parent_row[q]);
        }
        return best;
    }

    // A child per usable row of the tightest column: that row taken, the rows tried before it
    // deleted; no more children once a cover costs at most `enough`.
    long long branch(const table& t, const plan& part_plan, std::vector<char>& row_alive,
                     const std::vector<char>& col_alive, long long limit, long long best,
                     std::vector<int>& out, long long enough)
    {
        std::vector<int> order = rows_of_tightest_column(t, row_alive);
        objective_.order_rows(t, part_plan, order);
        for (int r : order) {
            std::vector<char> col_left = col_alive;
            for (int c : t.rc[r])
                col_left[c] = 0;
            row_alive[r] = 0;
            const part sub = restrict_to(t, row_alive, col_left, budget_.meter());
            if (every_column_has_a_row(sub.t)) {
                const long long row_cost = objective_.cost(t, {r});
                const goal wanted =
                    objective_.after(objective_.part_goal(part_plan, limit), 1, row_cost);
                std::vector<int> rest;
                const long long cost =
                    solve(sub.t, wanted, rest, restrict_multipliers(part_plan.warm, sub.parent_col),
                          enough < 0 ? -1 : enough - row_cost);
                if (cost >= 0) {
                    best = limit = cost + row_cost;
                    out.assign(1, r);
                    for (int q : rest)
                        out.push_back(sub.parent_row[q]);
                }
            }
            if (budget_.given_up() || part_plan.bound >= limit || limit <= enough)
                break;
        }
        return best;
    }

    Objective& objective_;
    search_budget& budget_;
    const int lagrangian_columns_;
};

// Fewest rows, every row costing one: the table's literal counts are all zero, so that the
// reduction and the greedy covers see no difference between rows either.
class fewest_terms {
public:
    struct goal {
        long long limit; // rows to stay below
    };
    struct plan {
        long long bound = 0;
        std::vector<char> unusable;
        std::vector<char> required; // stays empty: the term bound flags no required rows
        multipliers warm;
    };

    fewest_terms(search_budget& budget, const minimal_cover_params& params)
        : budget_(budget), params_(params)
    {
    }

    long long cost(const table&, const std::vector<int>& rows) const
    {
        return static_cast<long long>(rows.size());
    }
    goal after(const goal& wanted, long long, long long cost) const
    {
        return {wanted.limit - cost};
    }
    bool reachable(const goal&) const { return true; }
    long long empty_cost(const goal&) const { return 0; }
    goal part_goal(const plan&, long long limit) const { return {limit}; }

    bool plan_parts(const std::vector<part>& parts, const goal&, std::vector<plan>& plans)
    {
        plans.resize(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            plans[i].bound = independent_column_bound(parts[i].t, budget_.meter()).terms;
        return true;
    }

    long long lagrangian_bound(const table& t, long long room, plan& part_plan)
    {
        return term_bound(t, room, part_plan.warm, params_.node_ascent, budget_.meter(),
                          &part_plan.unusable);
    }

    // The greedy cover without its redundant rows.
    bool incumbent(const table& t, const plan&, std::vector<int>& cover)
    {
        cover = most_columns_first_cover(t, budget_.meter());
        remove_redundant(t, cover);
        return true;
    }

    // Rows covering the most columns first.
    void order_rows(const table& t, const plan&, std::vector<int>& rows) const
    {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int a, int b) { return t.rc[a].size() > t.rc[b].size(); });
    }

private:
    search_budget& budget_;
    const minimal_cover_params& params_;
};

// Least number of rows of a cover of `t`; `cover` holds a cover on entry and one of that size on
// return. -1 when the budget ran out.
int min_terms(const table& t, std::vector<int>& cover, search_budget& budget,
              const minimal_cover_params& params)
{
    table flat = t;
    std::fill(flat.lits.begin(), flat.lits.end(), 0);
    fewest_terms objective(budget, params);
    branch_and_bound<fewest_terms> search(objective, budget, params.node_lagrangian_columns);
    std::vector<int> better;
    const long long found = search.solve(flat, {static_cast<long long>(cover.size())}, better, {});
    if (budget.given_up())
        return -1;
    if (found >= 0)
        cover = std::move(better);
    return static_cast<int>(cover.size());
}

// Fewest literals over the covers with exactly `goal.terms` rows, where the table is known to have
// no cover with fewer.
class fewest_literals {
public:
    struct goal {
        long long terms; // rows every cover must have
        long long limit; // literals to stay below
    };
    struct plan {
        long long bound = 0;
        long long terms = 0;        // the part's own term minimum
        std::vector<int> incumbent; // a cover with `terms` rows, or empty when none is known
        long long incumbent_literals = 0;
        std::vector<char> unusable, required;
        multipliers warm;
    };

    fewest_literals(search_budget& budget, const minimal_cover_params& params)
        : budget_(budget), params_(params)
    {
    }

    long long cost(const table& t, const std::vector<int>& rows) const
    {
        return literal_sum(t, rows);
    }
    goal after(const goal& wanted, long long rows, long long cost) const
    {
        return {wanted.terms - rows, wanted.limit - cost};
    }
    bool reachable(const goal& wanted) const { return wanted.terms >= 0; }
    long long empty_cost(const goal& wanted) const { return wanted.terms == 0 ? 0 : -1; }
    goal part_goal(const plan& part_plan, long long limit) const
    {
        return {part_plan.terms, limit};
    }

    // Term minima of all parts but the largest (the last); the largest gets the terms left, which
    // is at most its own minimum, so a search for covers of exactly that size settles it. Then each
    // part's incumbent (its greedy cover, when that has the needed size) and literal bound.
    bool plan_parts(const std::vector<part>& parts, const goal& wanted, std::vector<plan>& plans)
    {
        const std::size_t count = parts.size();
        plans.resize(count);
        long long terms_so_far = 0;
        for (std::size_t i = 0; i < count; ++i) {
            plan& part_plan = plans[i];
            part_plan.incumbent = most_columns_first_cover(parts[i].t, budget_.meter());
            remove_redundant(parts[i].t, part_plan.incumbent);
            if (i + 1 < count) {
                part_plan.terms = min_terms(parts[i].t, part_plan.incumbent, budget_, params_);
                if (part_plan.terms < 0)
                    return false;
            } else {
                part_plan.terms = wanted.terms - terms_so_far;
                assert(static_cast<long long>(part_plan.incumbent.size()) >=
                       part_plan.terms); // else not minimal
            }
            terms_so_far += part_plan.terms;
            if (terms_so_far > wanted.terms || part_plan.terms <= 0)
                return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            plan& part_plan = plans[i];
            if (static_cast<long long>(part_plan.incumbent.size()) == part_plan.terms) {
                improve_literals(parts[i].t, part_plan.incumbent, budget_.meter());
                part_plan.incumbent_literals = literal_sum(parts[i].t, part_plan.incumbent);
            } else {
                part_plan.incumbent.clear();
                part_plan.incumbent_literals = kNoIncumbent;
            }
            part_plan.bound = simple_literal_bound(parts[i].t, part_plan.terms, budget_.meter());
        }
        return true;
    }

    long long lagrangian_bound(const table& t, long long room, plan& part_plan)
    {
        return literal_bound(t, part_plan.terms, std::min(room, part_plan.incumbent_literals) - 1,
                             part_plan.warm, params_.node_ascent, budget_.meter(),
                             &part_plan.unusable, &part_plan.required);
    }

    bool incumbent(const table&, const plan& part_plan, std::vector<int>& cover) const
    {
        assert(part_plan.incumbent.empty() ||
               static_cast<long long>(part_plan.incumbent.size()) == part_plan.terms);
        if (part_plan.incumbent.empty())
            return false;
        cover = part_plan.incumbent;
        return true;
    }

    // Fewest literals first, then the rows the literal relaxation likes best (good covers early
    // make the bound bite), then the rows covering the most columns.
    void order_rows(const table& t, const plan& part_plan, std::vector<int>& rows) const
    {
        const std::vector<double>& reduced = part_plan.warm.reduced;
        const bool guided = reduced.size() == static_cast<std::size_t>(t.rows());
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            if (t.lits[a] != t.lits[b])
                return t.lits[a] < t.lits[b];
            if (guided && reduced[a] != reduced[b])
                return reduced[a] < reduced[b];
            return t.rc[a].size() > t.rc[b].size();
        });
    }

private:
    static constexpr long long kNoIncumbent = 1LL << 40; // above any cover's literals

    search_budget& budget_;
    const minimal_cover_params& params_;
};

} // namespace

row_limit_search cover_within_rows(const table& t, long long max_rows, long long work_limit,
                                   std::vector<int>& out, work_meter& meter,
                                   const minimal_cover_params& params, bool first_found)
{
    assert(std::all_of(t.lits.begin(), t.lits.end(), [](int l) { return l == 0; }));
    search_budget budget(meter, meter.used + work_limit);
    fewest_terms objective(budget, params);
    branch_and_bound<fewest_terms> search(objective, budget, params.node_lagrangian_columns);
    if (search.solve(t, {max_rows + 1}, out, {}, first_found ? max_rows : -1) < 0)
        return budget.given_up() ? row_limit_search::gave_up : row_limit_search::none;
    std::sort(out.begin(), out.end());
    return row_limit_search::found;
}

bool fewest_terms_cover(const table& t, long long max_rows, long long work_limit,
                        std::vector<int>& out, work_meter& meter,
                        const minimal_cover_params& params, bool first_found)
{
    return cover_within_rows(t, max_rows, work_limit, out, meter, params, first_found) ==
           row_limit_search::found;
}

// The term minimum first (unless known), the incumbent's literals improved when the term search
// replaced it, then the literal search from the root's Lagrangian bound.
exact_outcome exact_minimum(const table& t, const std::vector<int>& start, bool start_is_fewest,
                            long long limit, work_meter& meter, const minimal_cover_params& params)
{
    search_budget budget(meter, limit);
    exact_outcome outcome;
    std::vector<int> cover = start;
    const int terms =
        start_is_fewest ? static_cast<int>(cover.size()) : min_terms(t, cover, budget, params);
    if (terms >= 0) {
        outcome.terms_settled = true;
        if (cover != start)
            improve_literals(t, cover, meter);
        fewest_literals::plan root;
        root.terms = terms;
        const long long literals = literal_sum(t, cover);
        root.incumbent_literals = literals;
        root.bound = t.cols() >= params.node_lagrangian_columns
                         ? literal_bound(t, terms, literals - 1, root.warm, params.root_ascent,
                                         meter, &root.unusable, &root.required)
                         : simple_literal_bound(t, terms, meter);
        root.incumbent = std::move(cover);
        fewest_literals objective(budget, params);
        branch_and_bound<fewest_literals> search(objective, budget, params.node_lagrangian_columns);
        search.solve_connected(t, root, literals + 1, outcome.cover);
        std::sort(outcome.cover.begin(), outcome.cover.end());
    }
    outcome.finished = !budget.given_up();
    return outcome;
}

} // namespace cover_detail
