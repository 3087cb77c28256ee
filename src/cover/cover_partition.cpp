// Sub-tables: the independent parts of a table and the table left after choosing rows.
//
// Columns that share no row, even through other columns, can be covered separately, and the
// cheapest cover of the whole is the union of the parts' cheapest covers: so every search splits
// its table before it branches. Parts keep the parent's row and column order, so that "lower row"
// still means "earlier prime" inside them, and come out smallest first, so that the budget left
// flows from the quick parts to the hard ones.
#include "cover_internal.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace cover_detail {

namespace {

// Union-find over the columns with path halving; a set is named by its root.
class column_sets {
public:
    explicit column_sets(int columns) : parent_(columns)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    int root(int c)
    {
        while (parent_[c] != c)
            c = parent_[c] = parent_[parent_[c]];
        return c;
    }
    void join_into(int c, int root_of_set) { parent_[root(c)] = root_of_set; }

private:
    std::vector<int> parent_;
};

// Appends the row with the (part-local) columns `cols` and literal count `lits` to `p`.
void append_row(part& p, std::vector<int> cols, int lits, int parent_row)
{
    const int row = p.t.rows();
    for (int c : cols)
        p.t.cr[c].push_back(row);
    p.t.rc.push_back(std::move(cols));
    p.t.lits.push_back(lits);
    p.parent_row.push_back(parent_row);
}

// The sets of live columns joined through shared live rows; charges the rows' lists.
column_sets join_columns(const table& t, const std::vector<char>& row_alive,
                         const std::vector<char>& col_alive, work_meter& meter)
{
    column_sets sets(t.cols());
    long long steps = t.cols();
    for (int r = 0; r < t.rows(); ++r) {
        if (!row_alive[r])
            continue;
        int first = -1;
        for (int c : t.rc[r]) {
            if (!col_alive[c])
                continue;
            if (first < 0)
                first = sets.root(c);
            else
                sets.join_into(c, first);
        }
        steps += static_cast<long long>(t.rc[r].size());
    }
    meter.spend(steps);
    return sets;
}

} // namespace

std::vector<part> split(const table& t, const std::vector<char>& row_alive,
                        const std::vector<char>& col_alive, work_meter& meter)
{
    const int columns = t.cols();
    column_sets sets = join_columns(t, row_alive, col_alive, meter);
    std::vector<int> part_of_root(columns, -1), local_col(columns, -1);
    std::vector<part> parts;
    for (int c = 0; c < columns; ++c) {
        if (!col_alive[c])
            continue;
        const int root = sets.root(c);
        if (part_of_root[root] < 0) {
            part_of_root[root] = static_cast<int>(parts.size());
            parts.emplace_back();
        }
        part& p = parts[part_of_root[root]];
        local_col[c] = p.t.cols();
        p.t.cr.emplace_back();
        p.parent_col.push_back(c);
    }
    for (int r = 0; r < t.rows(); ++r) {
        if (!row_alive[r])
            continue;
        int which = -1;
        std::vector<int> cols;
        for (int c : t.rc[r]) {
            if (!col_alive[c])
                continue;
            which = part_of_root[sets.root(c)];
            cols.push_back(local_col[c]);
        }
        if (which < 0)
            continue;
        append_row(parts[which], std::move(cols), t.lits[r], r);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const part& a, const part& b) { return a.t.cols() < b.t.cols(); });
    return parts;
}

part restrict_to(const table& t, const std::vector<char>& row_alive,
                 const std::vector<char>& col_alive, work_meter& meter)
{
    part p;
    std::vector<int> local(t.cols(), -1);
    for (int c = 0; c < t.cols(); ++c)
        if (col_alive[c]) {
            local[c] = p.t.cols();
            p.t.cr.emplace_back();
            p.parent_col.push_back(c);
        }
    long long steps = t.cols();
    for (int r = 0; r < t.rows(); ++r) {
        if (!row_alive[r])
            continue;
        std::vector<int> cols;
        for (int c : t.rc[r])
            if (local[c] >= 0)
                cols.push_back(local[c]);
        steps += static_cast<long long>(t.rc[r].size());
        if (cols.empty())
            continue;
        append_row(p, std::move(cols), t.lits[r], r);
    }
    meter.spend(steps);
    return p;
}

bool every_column_has_a_row(const table& t)
{
    return std::none_of(t.cr.begin(), t.cr.end(), [](const auto& rows) { return rows.empty(); });
}

} // namespace cover_detail
