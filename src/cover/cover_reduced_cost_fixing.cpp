// Reduced-cost fixing from the linear relaxation, and the exact search on what it leaves.
//
// A cover of k rows pays, over the relaxation's multipliers y, at least L(y) plus the positive
// reduced costs of its rows and the negative ones of the rows it leaves out; so when L(y) is close
// to k, a cover of k rows can hold none of the rows of reduced cost above k - L(y) and must hold
// every row of reduced cost below -(k - L(y)). On the tables of sparse random functions the
// relaxation is now and then within a hair of the best cover less one: the fixing then rules out
// and fixes enough rows for the exact search to settle what is left quickly, with a smaller cover
// or with the proof that none exists, which the relaxation's bound alone, a hair short of the next
// integer, cannot give; further from it the fixing rules out too few rows for that. Where the
// search cannot, the table left gets a relaxation and cuts of its own: its minterms have fewer
// rows left, so its odd sets cut deeper, and its bound may pass the next integer where no cut of
// the whole table takes the whole table's bound. Only a search that gave up close to the rows it
// looked for gets that relaxation: its cuts raise the bound by a fraction of a term, so further
// off it could prove nothing. (docs/cover_tuning.md has the figures.)
#include "cover_internal.h"
#include "cover_lp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

namespace cover_detail {
namespace {

constexpr double kMargin = 1e-6; // far above the error of the bound's and the costs' sums

row_limit_search cover_of_at_most(const table& t, const lp_relaxation& lp, long long rows,
                                  std::vector<int>& cover, const minimal_cover_params& params,
                                  const work_share& relaxation_share, bool may_resolve,
                                  work_meter& meter);

// The table `rest` that a search for a cover of at most `room` rows gave up on, relaxed again with
// cuts of its own (its columns have fewer rows than the whole table's, so its odd sets cut deeper):
// its bound may show that no such cover exists, or, when it comes within
// `most_reduced_cost_slack`, its reduced costs fix more rows for a second search. The relaxation
// gets `relaxation_share` of `work_per_column` per column of `rest`, the search that share of
// `resolve_work_per_column`, both on top of `meter`'s budget, so that the fixings after this one
// keep theirs. `found` gets the rows of `rest` of a cover found.
row_limit_search relax_table_left(const table& rest, long long room, std::vector<int>& found,
                                  const minimal_cover_params& params,
                                  const work_share& relaxation_share, work_meter& meter)
{
    work_meter own{std::numeric_limits<long long>::max()};
    const lp_relaxation again =
        solve_relaxation(rest, room + 1, params.lp,
                         relaxation_share.of(params.lp.work_per_column * rest.cols()), own.used);
    row_limit_search outcome = row_limit_search::gave_up;
    if (std::ceil(again.bound - kMargin) > static_cast<double>(room)) {
        outcome = row_limit_search::none;
    } else if (static_cast<double>(room) - again.bound <= params.lp.most_reduced_cost_slack) {
        own.budget =
            own.used + relaxation_share.of(params.lp.resolve_work_per_column * rest.cols());
        outcome = cover_of_at_most(rest, again, room, found, params, relaxation_share, false, own);
    }
    meter.budget += own.used;
    meter.spend(own.used);
    return outcome;
}

// One search for a cover of at most `rows` rows; `cover` is replaced by the one it finds. When the
// exact search gives up, `may_resolve` is set and the bound was within `most_resolve_slack` of
// `rows`, the table it left gets a relaxation of its own (relax_table_left).
row_limit_search cover_of_at_most(const table& t, const lp_relaxation& lp, long long rows,
                                  std::vector<int>& cover, const minimal_cover_params& params,
                                  const work_share& relaxation_share, bool may_resolve,
                                  work_meter& meter)
{
    const double slack = static_cast<double>(rows) - lp.bound + kMargin;
    std::vector<char> open_row(t.rows(), 1), open_col(t.cols(), 1);
    std::vector<int> fixed;
    for (int r = 0; r < t.rows(); ++r) {
        if (lp.reduced[r] > slack) {
            open_row[r] = 0;
        } else if (lp.reduced[r] < -slack) {
            open_row[r] = 0;
            fixed.push_back(r);
            for (int c : t.rc[r])
                open_col[c] = 0;
        }
    }
    meter.spend(t.rows());
    const long long room = rows - static_cast<long long>(fixed.size());
    if (room < 0)
        return row_limit_search::none;
    part rest = restrict_to(t, open_row, open_col, meter);
    if (!every_column_has_a_row(rest.t))
        return row_limit_search::none;
    std::fill(rest.t.lits.begin(), rest.t.lits.end(), 0); // the search counts rows only
    const long long limit = std::min(meter.left(), params.lp.resolve_work_per_column * t.cols());
    std::vector<int> found;
    row_limit_search outcome = cover_within_rows(rest.t, room, limit, found, meter, params, true);
    if (outcome == row_limit_search::gave_up && may_resolve &&
        slack <= params.lp.most_resolve_slack)
        outcome = relax_table_left(rest.t, room, found, params, relaxation_share, meter);
    if (outcome != row_limit_search::found)
        return outcome;
    for (int k : found)
        fixed.push_back(rest.parent_row[k]);
    std::sort(fixed.begin(), fixed.end());
    assert(static_cast<long long>(fixed.size()) <= rows);
    cover = std::move(fixed);
    return row_limit_search::found;
}

} // namespace

bool settle_by_reduced_costs(const table& t, const lp_relaxation& lp, std::vector<int>& cover,
                             const minimal_cover_params& params, const work_share& relaxation_share,
                             work_meter& meter)
{
    assert(lp.reduced.size() == static_cast<std::size_t>(t.rows()));
    while (!cover.empty()) {
        const long long rows = static_cast<long long>(cover.size()) - 1;
        if (static_cast<double>(rows) - lp.bound > params.lp.most_reduced_cost_slack ||
            meter.exhausted())
            return false;
        switch (cover_of_at_most(t, lp, rows, cover, params, relaxation_share, true, meter)) {
        case row_limit_search::none:
            return true;
        case row_limit_search::gave_up:
            return false;
        case row_limit_search::found:
            break;
        }
    }
    return true;
}

} // namespace cover_detail
