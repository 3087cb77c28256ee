// A smaller cover by re-solving neighbourhoods of the cover exactly (a large-neighbourhood search).
//
// A neighbourhood is a set of the cover's rows grown breadth first from one of them: two rows of
// the cover are neighbours when some row of the table meets columns of both, so a neighbourhood
// holds the rows that a better local arrangement could replace together. Its rows are freed, the
// columns that only they covered form a small table, and the exact search looks there for a cover
// with one row fewer than were freed; a cover it finds replaces them. On the large random parts
// that the Lagrangian heuristic leaves unproven, most such tables are proven to hold none within a
// fraction of their work, which is what makes many of them affordable.
//
// Two streams of searches run at the same time, one on a thread of its own, each from the same
// cover and on its own seeds (alternate members of one well-spread sequence); the second stream's
// replacements are then applied to the first stream's cover wherever that cover still holds the
// rows they free and stays a cover. Neither stream depends on the other's timing, so the result is
// deterministic.
#include "cover_internal.h"
#include "parallel_run.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace cover_detail {

namespace {

// Members of `a` (ascending) that are not in `b` (ascending).
std::vector<int> difference(const std::vector<int>& a, const std::vector<int>& b)
{
    std::vector<int> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

// One stream of searches over the seeds `first`, `first + stride`, ... of the sequence.
class neighbourhood_stream {
public:
    neighbourhood_stream(const table& t, const neighbourhood_params& params,
                         const minimal_cover_params& all, std::vector<int> cover, long long first,
                         long long stride)
        : t_(t), params_(params), all_(all), cover_(std::move(cover)), next_(first),
          stride_(stride), cover_rows_of_(t.cols()), freed_(t.rows(), 0), row_seen_(t.rows(), 0),
          candidate_(t.rows(), 0), col_seen_(t.cols(), 0), col_state_(t.cols(), 0),
          local_col_(t.cols(), -1)
    {
        assert(std::is_sorted(cover_.begin(), cover_.end()));
        for (int r : cover_)
            enter(r);
    }

    // Searches until the stream's work is spent, or a search that freed the whole cover found
    // nothing: every later one would search the same table.
    void run()
    {
        while (work_ < params_.work && !whole_cover_searched_)
            search_one();
    }

    const std::vector<int>& cover() const { return cover_; }
    const std::vector<cover_replacement>& replacements() const { return replacements_; }
    long long work() const { return work_; }

private:
    // The seed of the next search: the cover's member at the fractional part of i times the golden
    // ratio, a sequence whose members spread evenly over the cover whatever its size.
    int next_seed()
    {
        const double x = static_cast<double>(next_) * 0.6180339887498949;
        next_ += stride_;
        const auto n = static_cast<double>(cover_.size());
        const auto at = static_cast<std::size_t>((x - std::floor(x)) * n);
        return cover_[std::min(at, cover_.size() - 1)];
    }

    void search_one()
    {
        ++stamp_;
        const std::vector<int> freed = grow_neighbourhood(next_seed());
        part sub = open_table(freed);
        const long long wanted = static_cast<long long>(freed.size()) - 1;
        work_meter local{params_.work - work_};
        std::vector<int> found;
        const row_limit_search outcome = cover_within_rows(
            sub.t, wanted, std::min(params_.step_work, local.left()), found, local, all_, true);
        work_ += local.used;
        if (outcome == row_limit_search::found)
            replace(found, sub);
        else if (freed.size() == cover_.size())
            whole_cover_searched_ = true;
        for (int r : freed)
            freed_[r] = 0;
    }

    // Up to `params_.rows` rows of the cover, breadth first from `seed`; marked in `freed_`.
    std::vector<int> grow_neighbourhood(int seed)
    {
        const auto full = static_cast<std::size_t>(params_.rows);
        std::vector<int> freed{seed};
        freed_[seed] = 1;
        long long steps = 0;
        for (std::size_t head = 0; head < freed.size() && freed.size() < full; ++head)
            for (int c : t_.rc[freed[head]])
                for (int q : t_.cr[c]) {
                    if (row_seen_[q] == stamp_ || freed.size() >= full)
                        continue;
                    row_seen_[q] = stamp_;
                    for (int d : t_.rc[q]) {
                        if (col_seen_[d] == stamp_)
                            continue;
                        col_seen_[d] = stamp_;
                        steps += static_cast<long long>(cover_rows_of_[d].size());
                        for (int s : cover_rows_of_[d])
                            if (!freed_[s] && freed.size() < full) {
                                freed_[s] = 1;
                                freed.push_back(s);
                            }
                    }
                }
        work_ += steps;
        return freed;
    }

    // The columns that only the freed rows cover, and every row of the table on them.
    part open_table(const std::vector<int>& freed)
    {
        enum : signed char { unknown = 0, open = 1, held = -1 };
        long long steps = 0;
        part sub;
        for (int r : freed)
            for (int c : t_.rc[r]) {
                if (col_state_[c] != unknown)
                    continue;
                const std::vector<int>& holders = cover_rows_of_[c];
                const bool held_elsewhere =
                    std::any_of(holders.begin(), holders.end(), [&](int s) { return !freed_[s]; });
                steps += static_cast<long long>(holders.size());
                col_state_[c] = held_elsewhere ? held : open;
                if (!held_elsewhere)
                    sub.parent_col.push_back(c);
            }
        std::sort(sub.parent_col.begin(), sub.parent_col.end());
        for (std::size_t i = 0; i < sub.parent_col.size(); ++i)
            local_col_[sub.parent_col[i]] = static_cast<int>(i);
        for (int c : sub.parent_col)
            for (int q : t_.cr[c])
                if (!candidate_[q]) {
                    candidate_[q] = 1;
                    sub.parent_row.push_back(q);
                }
        std::sort(sub.parent_row.begin(), sub.parent_row.end());
        sub.t.cr.resize(sub.parent_col.size());
        for (int q : sub.parent_row) {
            candidate_[q] = 0;
            std::vector<int> cols;
            for (int c : t_.rc[q])
                if (col_state_[c] == open)
                    cols.push_back(local_col_[c]);
            steps += static_cast<long long>(t_.rc[q].size());
            const int row = sub.t.rows();
            for (int c : cols)
                sub.t.cr[c].push_back(row);
            sub.t.rc.push_back(std::move(cols));
            sub.t.lits.push_back(0); // the search counts rows only
        }
        for (int r : freed)
            for (int c : t_.rc[r])
                col_state_[c] = unknown;
        work_ += steps;
        return sub;
    }

    // The cover with the freed rows replaced by the rows found, less any row it then holds twice
    // over; recorded for the merge.
    void replace(const std::vector<int>& found, const part& sub)
    {
        std::vector<int> next;
        for (int r : cover_)
            if (!freed_[r])
                next.push_back(r);
        for (int q : found)
            next.push_back(sub.parent_row[q]);
        std::sort(next.begin(), next.end());
        remove_redundant(t_, next);
        work_ += t_.cols();
        assert(next.size() < cover_.size());
        cover_replacement change{difference(cover_, next), difference(next, cover_)};
        for (int r : change.removed)
            leave(r);
        for (int r : change.added)
            enter(r);
        replacements_.push_back(std::move(change));
        cover_ = std::move(next);
    }

    void enter(int r)
    {
        for (int c : t_.rc[r])
            cover_rows_of_[c].push_back(r);
    }
    void leave(int r)
    {
        for (int c : t_.rc[r])
            std::erase(cover_rows_of_[c], r);
    }

    const table& t_;
    const neighbourhood_params& params_;
    const minimal_cover_params& all_;
    std::vector<int> cover_; // ascending
    long long next_;
    long long stride_;
    std::vector<std::vector<int>> cover_rows_of_; // per column: the cover's rows on it
    std::vector<char> freed_;
    std::vector<int> row_seen_; // stamped by search, so that they need no clearing
    std::vector<char> candidate_;
    std::vector<int> col_seen_;
    std::vector<signed char> col_state_;
    std::vector<int> local_col_;
    int stamp_ = 0;
    long long work_ = 0;
    bool whole_cover_searched_ = false;
    std::vector<cover_replacement> replacements_;
};

} // namespace

std::vector<int> apply_replacements(const table& t, std::vector<int> cover,
                                    const std::vector<cover_replacement>& changes)
{
    std::vector<char> in_cover(t.rows(), 0);
    std::vector<int> times_covered(t.cols(), 0);
    for (int r : cover) {
        in_cover[r] = 1;
        for (int c : t.rc[r])
            ++times_covered[c];
    }
    const auto add = [&](int r, int by) {
        in_cover[r] = by > 0 ? 1 : 0;
        for (int c : t.rc[r])
            times_covered[c] += by;
    };
    for (const cover_replacement& change : changes) {
        if (!std::all_of(change.removed.begin(), change.removed.end(),
                         [&](int r) { return in_cover[r] != 0; }))
            continue;
        std::vector<int> added;
        for (int r : change.added)
            if (!in_cover[r])
                added.push_back(r);
        if (added.size() >= change.removed.size())
            continue;
        for (int r : change.removed)
            add(r, -1);
        for (int r : added)
            add(r, 1);
        const bool covered = std::all_of(change.removed.begin(), change.removed.end(), [&](int r) {
            return std::all_of(t.rc[r].begin(), t.rc[r].end(),
                               [&](int c) { return times_covered[c] > 0; });
        });
        if (covered)
            continue;
        for (int r : added)
            add(r, -1);
        for (int r : change.removed)
            add(r, 1);
    }
    cover.clear();
    for (int r = 0; r < t.rows(); ++r)
        if (in_cover[r])
            cover.push_back(r);
    return cover;
}

bool fewer_rows_by_neighbourhoods(const table& t, const neighbourhood_params& params,
                                  const minimal_cover_params& all, std::vector<int>& best,
                                  long long& work)
{
    neighbourhood_stream first(t, params, all, best, 0, 2);
    neighbourhood_stream second(t, params, all, best, 1, 2);
    parallel_run second_stream([&second] { second.run(); });
    first.run();
    second_stream.join();
    work += first.work() + second.work();
    std::vector<int> merged = apply_replacements(t, first.cover(), second.replacements());
    remove_redundant(t, merged);
    if (merged.size() >= best.size())
        return false;
    best = std::move(merged);
    return true;
}

} // namespace cover_detail
