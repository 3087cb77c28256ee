// Odd-cycle cuts of the covering relaxation.
//
// Three columns covered pairwise by three rows need two of those rows, yet the relaxation covers
// them with a half of each; longer odd cycles of columns do the same. For an odd set S of columns
// the cut sum_r ceil(|r n S| / 2) x_r >= (|S| + 1) / 2 (cover_lp.h says why it holds) is violated
// exactly when the columns of S are covered barely, by rows that hold two of them each. On the
// tables of sparse random functions such cuts of 3 and 5 columns raise the relaxation by whole
// terms, often up to the minimum (docs/cover_tuning.md has the figures).
//
// The cycles are searched among the columns that the fractional solution covers less than
// `most_coverage` times, along the rows it uses: only there can a cut be violated. Each cycle is
// found from its smallest column, in both directions; its sorted column set names the cut.
#include "cover_lp.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace cover_detail {
namespace {

// Lists of columns, one per column, in one buffer.
struct column_lists {
    std::vector<int> start; // list c is [start[c], start[c + 1]) of `columns`
    std::vector<int> columns;
    std::span<const int> operator[](int c) const
    {
        return {columns.data() + start[c], static_cast<std::size_t>(start[c + 1] - start[c])};
    }
    int count() const { return static_cast<int>(start.size()) - 1; }
};

// The columns sharing a row above `least_row_value` with each column, among the barely covered,
// ascending. Counted first and then filled, so that the lists need no allocation of their own.
column_lists barely_covered_neighbours(const table& t, const std::vector<double>& x,
                                       const lp_params& params, long long& work)
{
    const std::vector<double> coverage = column_coverage(t, x);
    const auto barely = [&](int c) { return coverage[c] < params.most_coverage; };
    // Per row above the threshold, each of its barely covered columns gets the others.
    std::vector<int> barely_in_row(t.rows(), 0);
    column_lists next;
    next.start.assign(t.cols() + 1, 0);
    long long steps = 0;
    for (int r = 0; r < t.rows(); ++r) {
        steps += static_cast<long long>(t.rc[r].size());
        if (x[r] <= params.least_row_value)
            continue;
        for (int c : t.rc[r])
            barely_in_row[r] += barely(c);
        for (int c : t.rc[r])
            if (barely(c))
                next.start[c + 1] += barely_in_row[r] - 1;
    }
    for (int c = 0; c < t.cols(); ++c)
        next.start[c + 1] += next.start[c];
    next.columns.resize(next.start[t.cols()]);
    std::vector<int> fill(next.start.begin(), next.start.end() - 1);
    for (int r = 0; r < t.rows(); ++r) {
        if (barely_in_row[r] < 2)
            continue;
        for (int a : t.rc[r])
            if (barely(a))
                for (int b : t.rc[r])
                    if (a != b && barely(b))
                        next.columns[fill[a]++] = b;
    }
    // Each list sorted without repeats, moved down over the repeats of the lists before it.
    int kept = 0;
    for (int c = 0; c < t.cols(); ++c) {
        const auto first = next.columns.begin() + next.start[c];
        const auto last = next.columns.begin() + next.start[c + 1];
        std::sort(first, last);
        const auto end = std::unique(first, last);
        next.start[c] = kept;
        for (auto it = first; it != end; ++it)
            next.columns[kept++] = *it;
        steps += end - first;
    }
    next.start[t.cols()] = kept;
    next.columns.resize(kept);
    work += 2 * steps;
    return next;
}

class cycle_search {
public:
    cycle_search(const table& t, const std::vector<double>& x, const lp_params& params,
                 odd_set_cuts& found, long long& work)
        : params_(params), found_(found), next_(barely_covered_neighbours(t, x, params, work))
    {
        long long entries = 0;
        for (const auto& cols : t.rc)
            entries += static_cast<long long>(cols.size());
        step_limit_ = params.cycle_steps_per_entry * entries;
    }

    // Every cycle to the collector; the steps taken go to `work`.
    void run(long long& work)
    {
        for (int start = 0; start < next_.count() && steps_ < step_limit_; ++start) {
            path_.assign(1, start);
            extend();
        }
        work += steps_;
    }

private:
    // Paths go up from their first (smallest) column; one that returns to it closes a cycle.
    void extend()
    {
        const int last = path_.back();
        const int length = static_cast<int>(path_.size());
        for (int c : next_[last]) {
            ++steps_;
            if (c == path_[0]) {
                if (length >= 3 && length % 2 == 1)
                    steps_ += found_.consider(path_);
                continue;
            }
            if (c < path_[0] || length >= params_.longest_cycle ||
                std::find(path_.begin(), path_.end(), c) != path_.end())
                continue;
            path_.push_back(c);
            extend();
            path_.pop_back();
            if (steps_ >= step_limit_)
                return;
        }
    }

    const lp_params& params_;
    odd_set_cuts& found_;
    const column_lists next_;
    std::vector<int> path_;
    long long steps_ = 0;
    long long step_limit_ = 0;
};

} // namespace

odd_set_cuts::odd_set_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                           const std::set<std::vector<int>>& known)
    : t_(t), x_(x), params_(params), known_(known), times_(t.rows(), 0)
{
}

long long odd_set_cuts::consider(std::vector<int> columns)
{
    std::sort(columns.begin(), columns.end());
    if (known_.count(columns) > 0 || !seen_.insert(columns).second)
        return 0;
    long long steps = 0;
    std::vector<int> touched;
    for (int c : columns)
        for (int r : t_.cr[c])
            if (times_[r]++ == 0)
                touched.push_back(r);
    std::sort(touched.begin(), touched.end());
    candidate cand{0.0, std::move(columns), {}};
    cand.cut.rhs = static_cast<int>(cand.columns.size() + 1) / 2;
    double covered = 0;
    for (int r : touched) {
        const int coef = (times_[r] + 1) / 2;
        cand.cut.rows.push_back(r);
        cand.cut.coefs.push_back(coef);
        covered += coef * x_[r];
        times_[r] = 0;
        steps += static_cast<long long>(t_.rc[r].size());
    }
    cand.violation = cand.cut.rhs - covered;
    if (cand.violation >= params_.least_violation)
        found_.push_back(std::move(cand));
    return steps;
}

std::vector<cover_cut> odd_set_cuts::take(std::set<std::vector<int>>& known)
{
    std::sort(found_.begin(), found_.end(), [](const candidate& a, const candidate& b) {
        return a.violation != b.violation ? a.violation > b.violation : a.columns < b.columns;
    });
    if (static_cast<int>(found_.size()) > params_.most_cuts)
        found_.resize(params_.most_cuts);
    std::vector<cover_cut> cuts;
    for (candidate& cand : found_) {
        known.insert(std::move(cand.columns));
        cuts.push_back(std::move(cand.cut));
    }
    found_.clear();
    return cuts;
}

void add_odd_cycle_cuts(const table& t, const std::vector<double>& x, const lp_params& params,
                        odd_set_cuts& found, long long& work)
{
    cycle_search(t, x, params, found, work).run(work);
}

} // namespace cover_detail
