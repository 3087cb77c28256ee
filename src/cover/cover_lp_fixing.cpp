// Covers from the relaxation's fractional solution: the rows it sets to 1, or nearly, are fixed,
// and the exact search of cover_exact.cpp solves what they leave open.
//
// On the tables of sparse random functions the relaxation sets many of a good cover's rows to 1
// and spreads the rest thinly; the exact search cannot settle the whole table, but once the rows
// near 1 are fixed the table left is a fraction of it, and the search often finds a cover there
// with fewer rows than the best one spends, where the Lagrangian heuristic's fixing (of the best
// cover's rows by their reduced costs) finds none. First come the best cover's own rows that the
// relaxation takes to at least a low threshold: they leave a small table, so these searches are
// quick, with a cover or with the proof that there is none. Then any rows above a high threshold: a
// lower one fixes more rows and leaves a smaller table, but the rows fixed may admit no better
// cover, and proving that can cost the search more than finding one in a larger table. Each search
// stops at the first cover it finds with fewer rows, and it sees the rows the relaxation likes best
// first.
#include "cover_internal.h"
#include "cover_lp.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace cover_detail {
namespace {

// The rows of `t` that are open and hold an open column, restricted to the open columns, highest
// x first (ties in table order): the search breaks its ties towards the earlier rows, so its first
// covers follow the relaxation.
part open_table_by_value(const table& t, const std::vector<double>& x,
                         const std::vector<char>& open_row, const std::vector<char>& open_col,
                         work_meter& meter)
{
    const part rest = restrict_to(t, open_row, open_col, meter);
    std::vector<int> order(rest.t.rows());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return x[rest.parent_row[a]] > x[rest.parent_row[b]]; });
    part sorted;
    sorted.parent_col = rest.parent_col;
    sorted.t.cr.resize(rest.t.cols());
    for (int k : order) {
        const int row = sorted.t.rows();
        for (int c : rest.t.rc[k])
            sorted.t.cr[c].push_back(row);
        sorted.t.rc.push_back(rest.t.rc[k]);
        sorted.t.lits.push_back(0); // the search counts rows only
        sorted.parent_row.push_back(rest.parent_row[k]);
    }
    meter.spend(2 * static_cast<long long>(rest.t.rows()));
    return sorted;
}

} // namespace

bool fewer_rows_by_lp_fixing(const table& t, const std::vector<double>& x, std::vector<int>& cover,
                             const minimal_cover_params& params, work_meter& meter)
{
    std::vector<char> in_cover(t.rows(), 0);
    for (int r : cover)
        in_cover[r] = 1;
    const auto try_fixing = [&](double threshold, bool of_cover_only) {
        if (meter.exhausted())
            return false;
        std::vector<char> open_row(t.rows(), 1), open_col(t.cols(), 1);
        long long fixed = 0;
        for (int r = 0; r < t.rows(); ++r) {
            if (x[r] < threshold || (of_cover_only && !in_cover[r]))
                continue;
            open_row[r] = 0;
            ++fixed;
            for (int c : t.rc[r])
                open_col[c] = 0;
        }
        meter.spend(t.rows());
        const long long room = static_cast<long long>(cover.size()) - 1 - fixed;
        if (room < 0)
            return false;
        const part rest = open_table_by_value(t, x, open_row, open_col, meter);
        const long long limit =
            std::min(meter.left(), params.lp.resolve_work_per_column * t.cols());
        std::vector<int> found;
        if (!fewest_terms_cover(rest.t, room, limit, found, meter, params, true))
            return false;
        std::vector<int> smaller;
        for (int r = 0; r < t.rows(); ++r)
            if (!open_row[r])
                smaller.push_back(r);
        for (int k : found)
            smaller.push_back(rest.parent_row[k]);
        std::sort(smaller.begin(), smaller.end());
        cover = std::move(smaller);
        return true;
    };
    return std::ranges::any_of(params.lp.cover_fixing_thresholds,
                               [&](double threshold) { return try_fixing(threshold, true); }) ||
           std::ranges::any_of(params.lp.fixing_thresholds,
                               [&](double threshold) { return try_fixing(threshold, false); });
}

} // namespace cover_detail
