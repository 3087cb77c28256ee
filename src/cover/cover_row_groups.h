// The rows of a covering table grouped by length, for the sums of multipliers over each row that
// every subgradient step makes.
//
// Summed row by row, each row's loop ends after a different number of columns, and the processor
// mispredicts most of those exits. Summed group by group, the trip count stays the same for a whole
// group and the exits are predicted. Within a row the columns keep their order, so every sum is
// the same, bit for bit, as row by row.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace cover_detail {

class row_groups {
public:
    // `cols_of(r)`: the columns of row r, as a std::span<const int>.
    template <class ColsOf>
    row_groups(int rows, ColsOf cols_of)
    {
        std::vector<int> group_of_length;
        for (int r = 0; r < rows; ++r) {
            const std::span<const int> cols = cols_of(r);
            const std::size_t length = cols.size();
            if (length >= group_of_length.size())
                group_of_length.resize(length + 1, -1);
            if (group_of_length[length] < 0) {
                group_of_length[length] = static_cast<int>(groups_.size());
                groups_.push_back({static_cast<int>(length), {}, {}});
            }
            group& g = groups_[static_cast<std::size_t>(group_of_length[length])];
            g.rows.push_back(r);
            g.cols.insert(g.cols.end(), cols.begin(), cols.end());
            entries_ += static_cast<long long>(length);
        }
    }

    // The columns of all rows together.
    long long entries() const { return entries_; }

    // reduced[r] = base(r) - (u over the columns of r, in their order), for every row r. Four
    // rows of a group at a time: one row's subtractions wait on each other, four rows' do not, so
    // they overlap. Each row's sum keeps its order, so every result is the same bit for bit.
    template <class Base>
    void reduced_costs(Base base, const std::vector<double>& u, std::vector<double>& reduced) const
    {
        const auto u_at = [&u](int c) { return u[static_cast<std::size_t>(c)]; };
        for (const group& g : groups_) {
            const int* cols = g.cols.data();
            const std::size_t rows = g.rows.size();
            const auto length = static_cast<std::size_t>(g.length);
            std::size_t i = 0;
            for (; i + 4 <= rows; i += 4, cols += 4 * length) {
                double cost0 = base(g.rows[i]), cost1 = base(g.rows[i + 1]);
                double cost2 = base(g.rows[i + 2]), cost3 = base(g.rows[i + 3]);
                for (std::size_t k = 0; k < length; ++k) {
                    cost0 -= u_at(cols[k]);
                    cost1 -= u_at(cols[length + k]);
                    cost2 -= u_at(cols[2 * length + k]);
                    cost3 -= u_at(cols[3 * length + k]);
                }
                reduced[static_cast<std::size_t>(g.rows[i])] = cost0;
                reduced[static_cast<std::size_t>(g.rows[i + 1])] = cost1;
                reduced[static_cast<std::size_t>(g.rows[i + 2])] = cost2;
                reduced[static_cast<std::size_t>(g.rows[i + 3])] = cost3;
            }
            for (; i < rows; ++i, cols += length) {
                double cost = base(g.rows[i]);
                for (std::size_t k = 0; k < length; ++k)
                    cost -= u_at(cols[k]);
                reduced[static_cast<std::size_t>(g.rows[i])] = cost;
            }
        }
    }

private:
    struct group {
        int length;
        std::vector<int> rows, cols; // the rows of this length, their columns side by side
    };
    std::vector<group> groups_;
    long long entries_ = 0;
};

// The rows whose reduced cost is negative, in row order, into `rows` (resized to fit). Written
// without a branch: the negative rows are a minority, in no pattern the processor can predict.
inline void negative_rows(const std::vector<double>& reduced, std::vector<int>& rows)
{
    rows.resize(reduced.size());
    std::size_t count = 0;
    for (std::size_t r = 0; r < reduced.size(); ++r) {
        rows[count] = static_cast<int>(r);
        count += reduced[r] < 0 ? 1 : 0;
    }
    rows.resize(count);
}

} // namespace cover_detail
