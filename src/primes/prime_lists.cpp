#include "prime_lists.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace {

// Removes from `list` the cubes that are also in `shared`; both in increasing key order.
void remove_shared(std::vector<cube>& list, const std::vector<cube>& shared)
{
    std::size_t kept = 0;
    std::size_t s = 0;
    for (const cube q : list) {
        while (s < shared.size() && shared[s].key() < q.key())
            ++s;
        if (s < shared.size() && shared[s] == q)
            continue;
        list[kept++] = q;
    }
    list.resize(kept);
}

} // namespace

// Policy: every prime of f either does not depend on x, and is then a prime of f0 ∧ f1, or is
// x'q with q a prime of f0 not inside f1, or xq with q a prime of f1 not inside f0. A prime q of f0
// that lies inside f1 lies inside f0 ∧ f1 and is a prime there, since f0 ∧ f1 ⊆ f0; so "not inside
// f1" is "not in `shared`", one merge of sorted lists instead of a test against f1's table. The
// order: the cubes with x eliminated have the larger dash and come last; among the others, x'q and
// xq share q's dash and x'q has the smaller val.
std::vector<cube> join_cofactor_primes(int split, const std::vector<cube>& shared,
                                       std::vector<cube> low, std::vector<cube> high)
{
    assert(0 <= split && split < kPositions);
    const auto x = static_cast<std::uint16_t>(1u << split);
    remove_shared(low, shared);
    remove_shared(high, shared);
    std::vector<cube> out;
    out.reserve(low.size() + high.size() + shared.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < low.size() || j < high.size()) {
        const bool take_low =
            j == high.size() || (i < low.size() && low[i].key() < (high[j].key() | x));
        if (take_low) {
            out.push_back(low[i++]);
        } else {
            out.push_back(cube{high[j].dash, static_cast<std::uint16_t>(high[j].val | x)});
            ++j;
        }
    }
    for (const cube q : shared) {
        assert(((q.dash | q.val) & ~(x - 1u)) == 0);
        out.push_back(cube{static_cast<std::uint16_t>(q.dash | x), q.val});
    }
    return out;
}
