// Small covering tables for the tests of the cover's techniques: tables from row lists, random
// tables, the check that rows cover a table (of at most 32 columns) and the fewest rows that do.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

#include "cover_internal.h"
#include "cover_table.h"

namespace cover_tables {

using cover_detail::table;

inline table table_of(int cols, const std::vector<std::vector<int>>& rows)
{
    table t;
    t.cr.resize(cols);
    for (const auto& cols_of_row : rows) {
        for (int c : cols_of_row)
            t.cr[c].push_back(t.rows());
        t.rc.push_back(cols_of_row);
        t.lits.push_back(0);
    }
    return t;
}

// A random table of `cols` columns whose rows hold 1 to `widest` of them, every column with a row,
// after the rows of a cycle over the first `cycle` columns (none when 0), each joining two
// neighbours.
inline table random_table(int cols, int rows, std::mt19937& rng, int widest = 3, int cycle = 0)
{
    std::vector<std::vector<int>> rc;
    for (int c = 0; c < cycle; ++c)
        rc.push_back({std::min(c, (c + 1) % cycle), std::max(c, (c + 1) % cycle)});
    for (int r = 0; r < rows; ++r) {
        std::vector<int> c;
        const int size = 1 + static_cast<int>(rng() % widest);
        for (int k = 0; k < size; ++k)
            c.push_back(static_cast<int>(rng() % cols));
        std::sort(c.begin(), c.end());
        c.erase(std::unique(c.begin(), c.end()), c.end());
        rc.push_back(c);
    }
    for (int c = 0; c < cols; ++c)
        if (std::none_of(rc.begin(), rc.end(), [&](const auto& r) {
                return std::find(r.begin(), r.end(), c) != r.end();
            }))
            rc.push_back({c});
    return table_of(cols, rc);
}

inline unsigned mask_of(const table& t, int r)
{
    unsigned m = 0;
    for (int c : t.rc[r])
        m |= 1u << c;
    return m;
}

inline bool is_cover(const table& t, const std::vector<int>& rows)
{
    unsigned got = 0;
    for (int r : rows)
        got |= mask_of(t, r);
    return got == (1u << t.cols()) - 1;
}

// Fewest rows of a cover of a covering table of at most 31 columns, by the memoised search of
// brute_force::brute_force_minimum: some row must cover the lowest column not yet covered.
inline int minimum_rows(const table& t)
{
    const unsigned all = (1u << t.cols()) - 1;
    std::vector<unsigned> mask(t.rows(), 0);
    for (int r = 0; r < t.rows(); ++r)
        mask[r] = mask_of(t, r);
    std::unordered_map<unsigned, int> memo;
    auto least = [&](auto&& self, unsigned done) -> int {
        if (done == all)
            return 0;
        if (auto it = memo.find(done); it != memo.end())
            return it->second;
        const unsigned low = ~done & (done + 1);
        int best = 1 << 20;
        for (int r = 0; r < t.rows(); ++r)
            if (mask[r] & low)
                best = std::min(best, 1 + self(self, done | mask[r]));
        memo.emplace(done, best);
        return best;
    };
    return least(least, 0);
}

// A cover of `t` from its rows in a random order, without redundant rows, ascending: usually not
// minimal.
inline std::vector<int> random_order_cover(const table& t, std::mt19937& rng)
{
    std::vector<int> order(t.rows());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<int> cover;
    for (std::size_t k = 0; k < order.size() && !is_cover(t, cover); ++k)
        cover.push_back(order[k]);
    std::sort(cover.begin(), cover.end());
    cover_detail::remove_redundant(t, cover); // keeps the order
    return cover;
}

} // namespace cover_tables
