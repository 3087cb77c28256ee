// Essential rows and row/column dominance, repeated until nothing changes.
//
// Safety for the (terms, literals) objective: a row is dropped only when another live row covers
// all of its live columns with no more literals (ties in both: the later row goes), so any cover
// using the dropped row can swap in the dominator without getting worse; that relation is a strict
// partial order, so dropping every dominated row at once still leaves an undominated dominator for
// each. A column is dropped when its rows include all rows of another live column (equal sets: the
// later column goes): covering the other column covers it too. Essential rows belong to every
// cover.
//
// Essential rows come first in each round because taking them is certain and shrinks the table
// most cheaply; dominance is looked for only in a round that found none. Rounds stop early once the
// budget is spent: the table is then just less reduced, and every search on it is still exact.
#include "cover_internal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cover_detail {

namespace {

// Both ascending; true when every element of `a` occurs in `b`.
bool is_subset(std::span<const int> a, std::span<const int> b)
{
    if (a.size() > b.size())
        return false;
    std::size_t j = 0;
    for (int x : a) {
        while (j < b.size() && b[j] < x)
            ++j;
        if (j == b.size() || b[j] != x)
            return false;
        ++j;
    }
    return true;
}

// Indices to visit again, each listed once; all of them at the start.
class revisit_list {
public:
    explicit revisit_list(int n) : listed_(n, 1), list_(n)
    {
        for (int i = 0; i < n; ++i)
            list_[i] = i;
    }
    void add(int i)
    {
        if (!listed_[i]) {
            listed_[i] = 1;
            list_.push_back(i);
        }
    }
    // Calls visit(i) for every index listed and empties the list.
    template <class Visit>
    void take_all(Visit visit)
    {
        for (int i : list_) {
            listed_[i] = 0;
            visit(i);
        }
        list_.clear();
    }

private:
    std::vector<char> listed_;
    std::vector<int> list_;
};

// A 256-bit summary of a set of ints, one bit per member by a hash: a set whose signature has a bit
// that another's lacks is no subset of it, found in four words instead of a merge of the lists.
struct signature {
    std::array<std::uint64_t, 4> bits{};

    void add(int x)
    {
        const std::uint32_t bit = (static_cast<std::uint32_t>(x) * 0x9e3779b1u) >> 24;
        bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    // False only when a set with this signature cannot be a subset of one with `other`.
    bool may_be_subset_of(const signature& other) const
    {
        return ((bits[0] & ~other.bits[0]) | (bits[1] & ~other.bits[1]) |
                (bits[2] & ~other.bits[2]) | (bits[3] & ~other.bits[3])) == 0;
    }
};

// Lists of ints, one per index, in one buffer, each with its signature: each list can only
// shrink, in place, so the buffer never moves and the lists need no allocation of their own. A
// list's start, size and signature lie together: the dominance checks read them for thousands of
// candidates per list, and one cache line per candidate is what they cost.
class shrinking_lists {
public:
    explicit shrinking_lists(const std::vector<std::vector<int>>& lists) : head_(lists.size())
    {
        std::size_t total = 0;
        for (const auto& list : lists)
            total += list.size();
        buffer_.reserve(total);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            head_[i].start = buffer_.size();
            head_[i].size = static_cast<int>(lists[i].size());
            buffer_.insert(buffer_.end(), lists[i].begin(), lists[i].end());
            sign(static_cast<int>(i));
        }
    }
    std::span<const int> operator[](int i) const
    {
        return {buffer_.data() + head(i).start, size(i)};
    }
    std::size_t size(int i) const { return static_cast<std::size_t>(head(i).size); }
    const signature& signature_of(int i) const { return head(i).sign; }
    // Keeps the members of list i for which keep() holds, in their order.
    template <class Keep>
    void filter(int i, Keep keep)
    {
        list_head& h = head_[static_cast<std::size_t>(i)];
        int* first = buffer_.data() + h.start;
        h.size = static_cast<int>(
            std::remove_if(first, first + h.size, [&](int x) { return !keep(x); }) - first);
        sign(i);
    }

private:
    struct list_head {
        signature sign;
        std::size_t start = 0;
        int size = 0;
    };
    const list_head& head(int i) const { return head_[static_cast<std::size_t>(i)]; }
    void sign(int i)
    {
        signature s;
        for (const int x : (*this)[i])
            s.add(x);
        head_[static_cast<std::size_t>(i)].sign = s;
    }

    std::vector<int> buffer_;
    std::vector<list_head> head_;
};

class reducer {
public:
    explicit reducer(const table& t)
        : t_(t), live_cols_of_row_(t.rc), live_rows_of_col_(t.cr), dominated_row_(t.rows(), 0),
          dominated_col_(t.cols(), 0), changed_rows_(t.rows()), changed_cols_(t.cols()),
          unchecked_rows_(t.rows()), unchecked_cols_(t.cols()),
          literals_fall_(std::is_sorted(t.lits.rbegin(), t.lits.rend()))
    {
        result_.row_alive.assign(t.rows(), 1);
        result_.col_alive.assign(t.cols(), 1);
        for (int r = 0; r < t.rows(); ++r)
            live_row_entries_ += static_cast<long long>(t.rc[r].size());
        for (int c = 0; c < t.cols(); ++c)
            live_col_entries_ += static_cast<long long>(t.cr[c].size());
    }

    reduction run(work_meter& meter)
    {
        while (steps_ < meter.left()) {
            refresh_live_lists();
            if (take_essential_rows())
                continue;
            const bool rows = mark_dominated_rows();
            const bool cols = mark_dominated_columns();
            if (!rows && !cols)
                break;
            drop_dominated();
        }
        meter.spend(steps_);
        return result_;
    }

private:
    // A row or column leaves the table; the lists that may hold it are refreshed next time.
    void kill_row(int r)
    {
        assert(result_.row_alive[r]);
        result_.row_alive[r] = 0;
        live_row_entries_ -= static_cast<long long>(t_.rc[r].size());
        for (int c : live_cols_of_row_[r]) {
            changed_cols_.add(c);
            unchecked_cols_.add(c);
        }
    }
    void kill_col(int c)
    {
        assert(result_.col_alive[c]);
        result_.col_alive[c] = 0;
        live_col_entries_ -= static_cast<long long>(t_.cr[c].size());
        for (int r : live_rows_of_col_[c]) {
            changed_rows_.add(r);
            unchecked_rows_.add(r);
        }
    }

    // The live columns of every live row and the live rows of every live column; rows left without
    // a live column die. Only the lists that lost a member since the last refresh are filtered
    // (lists only ever shrink, so filtering the old list equals filtering the table's); the work
    // charged is that of rebuilding every live list, so that the budget's meaning does not depend
    // on this shortcut.
    void refresh_live_lists()
    {
        steps_ += live_row_entries_;
        changed_rows_.take_all([&](int r) {
            if (!result_.row_alive[r])
                return;
            live_cols_of_row_.filter(r, [&](int c) { return result_.col_alive[c] != 0; });
            if (live_cols_of_row_.size(r) == 0)
                kill_row(r);
        });
        steps_ += live_col_entries_;
        changed_cols_.take_all([&](int c) {
            if (!result_.col_alive[c])
                return;
            live_rows_of_col_.filter(c, [&](int r) { return result_.row_alive[r] != 0; });
            assert(live_rows_of_col_.size(c) != 0);
            if (live_rows_of_col_.size(c) == 1)
                single_row_cols_.push_back(c);
        });
    }

    // Takes the sole row of every column that has one, with the columns it covers; true when any.
    // Only a column whose list was just filtered can have come down to one row: every column that
    // had one before is gone with its row. The columns go in ascending order, as a scan would take
    // them.
    bool take_essential_rows()
    {
        bool taken = false;
        std::sort(single_row_cols_.begin(), single_row_cols_.end());
        for (int c : single_row_cols_) {
            if (!result_.col_alive[c])
                continue;
            assert(live_rows_of_col_.size(c) == 1);
            const int r = live_rows_of_col_[c][0];
            if (!result_.row_alive[r])
                continue; // already taken in this pass
            result_.taken.push_back(r);
            kill_row(r);
            for (int d : live_cols_of_row_[r])
                if (result_.col_alive[d])
                    kill_col(d);
            taken = true;
        }
        single_row_cols_.clear();
        return taken;
    }

    // Marks every row that another live row dominates; candidates for a dominator share the row's
    // rarest live column. Only rows that lost a column since the last check can have become
    // dominated: the other rows' dominators could only lose columns, and stay none. The rows are
    // checked grouped by their rarest column, whose rows' sizes, literals and signatures are
    // copied side by side once for the group: read where they lie, each candidate cost a cache
    // miss for every row checked against it (a part of a table of 300000 primes and 4000 columns:
    // hundreds of rows share each column's list). Each row's check is as it would be alone.
    bool mark_dominated_rows()
    {
        by_rarest_.clear();
        unchecked_rows_.take_all([&](int r) {
            if (!result_.row_alive[r])
                return;
            const std::span<const int> cols = live_cols_of_row_[r];
            int rarest = cols[0];
            for (int c : cols)
                if (live_rows_of_col_.size(c) < live_rows_of_col_.size(rarest))
                    rarest = c;
            by_rarest_.emplace_back(rarest, r);
        });
        std::sort(by_rarest_.begin(), by_rarest_.end());
        bool any = false;
        for (std::size_t first = 0, last = 0; first < by_rarest_.size(); first = last) {
            const int column = by_rarest_[first].first;
            while (last < by_rarest_.size() && by_rarest_[last].first == column)
                ++last;
            load_candidates(column);
            for (std::size_t k = first; k < last; ++k)
                if (dominated(by_rarest_[k].second)) {
                    dominated_row_[by_rarest_[k].second] = 1;
                    any = true;
                }
        }
        return any;
    }

    // The live rows of `column`, in order, with their sizes, literals and signatures.
    void load_candidates(int column)
    {
        candidates_.clear();
        candidate_signs_.clear();
        for (int q : live_rows_of_col_[column]) {
            candidates_.push_back({q, static_cast<int>(live_cols_of_row_.size(q)), t_.lits[q]});
            candidate_signs_.push_back(live_cols_of_row_.signature_of(q));
        }
    }

    // Whether a candidate loaded dominates row r, checked in the candidates' order up to the
    // first that does.
    bool dominated(int r)
    {
        const std::span<const int> cols = live_cols_of_row_[r];
        const auto size = static_cast<int>(cols.size());
        const int lits = t_.lits[r];
        std::size_t k = 0;
        // Rows of more literals never dominate: in table order they lead every column's list.
        if (literals_fall_)
            k = static_cast<std::size_t>(
                std::partition_point(candidates_.begin(), candidates_.end(),
                                     [&](const candidate& q) { return q.lits > lits; }) -
                candidates_.begin());
        for (; k < candidates_.size(); ++k) {
            const candidate& q = candidates_[k];
            if (q.row == r || q.size < size || q.lits > lits)
                continue;
            if (q.size == size && q.lits == lits && q.row > r)
                continue;
            // Charged as the merge whether or not the signatures settle it: the budget's
            // meaning does not depend on the shortcut.
            steps_ += static_cast<long long>(q.size + size);
            if (live_cols_of_row_.signature_of(r).may_be_subset_of(candidate_signs_[k]) &&
                is_subset(cols, live_cols_of_row_[q.row]))
                return true;
        }
        return false;
    }

    // Marks every column whose rows contain all rows of another live column; candidates lie in the
    // shortest live row of the smaller column. Only columns that lost a row since the last check
    // can be contained in more columns than then.
    bool mark_dominated_columns()
    {
        bool any = false;
        unchecked_cols_.take_all([&](int c) {
            if (!result_.col_alive[c])
                return;
            const std::span<const int> rows = live_rows_of_col_[c];
            int shortest = rows[0];
            for (int r : rows)
                if (live_cols_of_row_.size(r) < live_cols_of_row_.size(shortest))
                    shortest = r;
            for (int d : live_cols_of_row_[shortest]) {
                const std::span<const int> other = live_rows_of_col_[d];
                if (d == c || dominated_col_[d] || other.size() < rows.size())
                    continue;
                if (other.size() == rows.size() && d < c)
                    continue;
                steps_ += static_cast<long long>(other.size() + rows.size());
                if (live_rows_of_col_.signature_of(c).may_be_subset_of(
                        live_rows_of_col_.signature_of(d)) &&
                    is_subset(rows, other)) {
                    dominated_col_[d] = 1;
                    any = true;
                }
            }
        });
        return any;
    }

    void drop_dominated()
    {
        for (int r = 0; r < t_.rows(); ++r)
            if (dominated_row_[r]) {
                kill_row(r);
                dominated_row_[r] = 0;
            }
        for (int c = 0; c < t_.cols(); ++c)
            if (dominated_col_[c]) {
                kill_col(c);
                dominated_col_[c] = 0;
            }
    }

    const table& t_;
    reduction result_;
    shrinking_lists live_cols_of_row_, live_rows_of_col_;
    std::vector<char> dominated_row_, dominated_col_;
    revisit_list changed_rows_, changed_cols_;     // live lists to filter at the next refresh
    revisit_list unchecked_rows_, unchecked_cols_; // to check for dominance at the next pass
    std::vector<int> single_row_cols_;             // live columns left with one row, unsorted
    long long live_row_entries_ = 0;               // table entries of the live rows
    long long live_col_entries_ = 0;               // and of the live columns
    long long steps_ = 0;
    const bool literals_fall_; // no row has more literals than one before it (table order)

    // The dominance check's room, kept between passes.
    struct candidate {
        int row, size, lits;
    };
    std::vector<std::pair<int, int>> by_rarest_; // (rarest live column, row) of the rows to check
    std::vector<candidate> candidates_;          // the live rows of one column...
    std::vector<signature> candidate_signs_;     // ...and their signatures
};

} // namespace

reduction reduce(const table& t, work_meter& meter) { return reducer(t).run(meter); }

} // namespace cover_detail
