// A smaller cover around what two good covers share (a consensus neighbourhood).
//
// Two runs of the Lagrangian heuristic along different paths end in covers that share most of
// their rows; the rows they share are the ones both paths judged safe, and a better cover usually
// keeps most of them. So the shared rows are fixed, and the exact search looks for a smaller cover
// among the rows left; while it proves that there is none, a growing share of the shared rows is
// freed, those the caller's score rates lowest first. Each search is a first-found search of one
// row fewer than the best cover, on a table that stays small while most shared rows are fixed and
// grows as they are freed, which is why the search stops at its first success or first failure.
#include "cover_internal.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace cover_detail {

bool fewer_rows_from_consensus(const table& t, const std::vector<int>& a, const std::vector<int>& b,
                               const consensus_guide& guide, const consensus_params& params,
                               const minimal_cover_params& all, long long work_limit,
                               std::vector<int>& best, long long& work)
{
    assert(guide.keep_score.size() == static_cast<std::size_t>(t.rows()));
    assert(guide.reduced.size() == static_cast<std::size_t>(t.rows()));
    std::vector<char> in_a(t.rows(), 0), in_either(t.rows(), 0);
    for (int r : a)
        in_a[r] = in_either[r] = 1;
    std::vector<int> shared;
    for (int r : b) {
        if (in_a[r])
            shared.push_back(r);
        in_either[r] = 1;
    }
    // Lowest score first, ties to the lower row: the order in which the shared rows are freed.
    std::stable_sort(shared.begin(), shared.end(),
                     [&](int x, int y) { return guide.keep_score[x] < guide.keep_score[y]; });
    // The rows any search may use: the two covers' and those of low reduced cost.
    std::vector<char> usable(t.rows());
    for (int r = 0; r < t.rows(); ++r)
        usable[r] = in_either[r] || guide.reduced[r] <= params.reduced_cost_limit ? 1 : 0;
    long long spent = 0;
    const auto shared_count = static_cast<long long>(shared.size());
    for (int step = 0; step < params.steps && spent < work_limit; ++step) {
        const long long freed = (step * shared_count + params.steps - 1) / params.steps;
        std::vector<char> row_alive = usable, col_alive(t.cols(), 1);
        for (long long i = freed; i < shared_count; ++i) {
            const int r = shared[static_cast<std::size_t>(i)];
            row_alive[r] = 0;
            for (int c : t.rc[r])
                col_alive[c] = 0;
        }
        // The meter's budget is what the re-solve has left: the reductions inside the search stop
        // early once a meter's budget is spent.
        work_meter local{work_limit - spent};
        part sub = restrict_to(t, row_alive, col_alive, local);
        // Every column left has a row of `b` that is not fixed.
        assert(every_column_has_a_row(sub.t));
        std::fill(sub.t.lits.begin(), sub.t.lits.end(), 0); // the search counts rows only
        const long long rows_wanted =
            static_cast<long long>(best.size()) - 1 - (shared_count - freed);
        std::vector<int> found;
        const long long limit =
            std::min(params.step_work_per_column * sub.t.cols(), work_limit - spent);
        const row_limit_search outcome =
            rows_wanted < 0 ? row_limit_search::none
                            : cover_within_rows(sub.t, rows_wanted, limit, found, local, all, true);
        spent += local.used;
        work += local.used;
        if (outcome == row_limit_search::found) {
            best.assign(shared.begin() + freed, shared.end());
            for (int q : found)
                best.push_back(sub.parent_row[q]);
            std::sort(best.begin(), best.end());
            return true;
        }
        if (outcome == row_limit_search::gave_up)
            return false;
    }
    return false;
}

} // namespace cover_detail
