// Internal to the minimal cover (minimal_cover.h is the public interface): the covering table, the
// size of a cover and the work meter that every technique of the search shares.
#pragma once

#include <compare>
#include <vector>

namespace cover_detail {

// The size of a cover: covers are compared by terms first, then by literals.
struct cover_cost {
    long long terms = 0;
    long long literals = 0;
    auto operator<=>(const cover_cost&) const = default;
};

// The deterministic budget: every technique charges its elementary steps (list entries visited)
// here and stops when it is spent. Nothing depends on the clock.
struct work_meter {
    long long budget;
    long long used = 0;
    void spend(long long n) { used += n; }
    bool exhausted() const { return used >= budget; }
    long long left() const { return used < budget ? budget - used : 0; }
};

// A covering table: rows are candidate primes, columns are care minterms that still need a cover.
// Row and column lists are kept ascending; row order follows the callers' table order, so "lower
// row" always means "earlier prime".
struct table {
    std::vector<std::vector<int>> rc; // row -> columns
    std::vector<std::vector<int>> cr; // column -> rows
    std::vector<int> lits;            // row -> literal count
    int rows() const { return static_cast<int>(rc.size()); }
    int cols() const { return static_cast<int>(cr.size()); }
};

} // namespace cover_detail
