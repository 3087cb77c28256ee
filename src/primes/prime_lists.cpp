#include "prime_lists.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>

namespace {

// Removes from `list` the cubes that are also in `shared`, both in increasing key order, and
// returns how many are kept at its front. Without branches on the keys: whether a cube is shared
// is as good as random, and mispredicted branches would cost more than the merge itself.
std::size_t remove_shared(std::span<cube> list, std::span<const cube> shared)
{
    std::size_t kept = 0;
    std::size_t i = 0;
    std::size_t s = 0;
    while (i < list.size() && s < shared.size()) {
        const std::uint32_t a = list[i].key();
        const std::uint32_t b = shared[s].key();
        list[kept] = list[i];
        kept += a < b;
        i += a <= b;
        s += a >= b;
    }
    while (i < list.size())
        list[kept++] = list[i++];
    return kept;
}

// Writes to `out` the cubes x'q of `low` and xq of `high`, in increasing key order, without
// branches on the keys for the same reason.
void merge_literals(std::span<const cube> low, std::span<const cube> high, std::uint16_t x,
                    std::span<cube> out)
{
    assert(out.size() == low.size() + high.size());
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t o = 0;
    while (i < low.size() && j < high.size()) {
        const cube a = low[i];
        const cube b{high[j].dash, static_cast<std::uint16_t>(high[j].val | x)};
        const bool take_low = a.key() < b.key();
        out[o++] = take_low ? a : b;
        i += take_low;
        j += !take_low;
    }
    for (; i < low.size(); ++i)
        out[o++] = low[i];
    for (; j < high.size(); ++j)
        out[o++] = cube{high[j].dash, static_cast<std::uint16_t>(high[j].val | x)};
}

} // namespace

// Policy: every prime of f either does not depend on x, and is then a prime of f0 ∧ f1, or is
// x'q with q a prime of f0 not inside f1, or xq with q a prime of f1 not inside f0. A prime q of f0
// that lies inside f1 lies inside f0 ∧ f1 and is a prime there, since f0 ∧ f1 ⊆ f0; so "not inside
// f1" is "not in the shared list", one merge of sorted lists instead of a test against f1's table.
// The order: the cubes with x eliminated have the larger dash and come last; among the others, x'q
// and xq share q's dash and x'q has the smaller val, so the two are merged. In place but for the
// merge: the shared list only moves towards the front, over cubes already consumed.
void join_cofactor_primes(int split, std::vector<cube>& primes, cofactor_lists lists,
                          std::vector<cube>& merge_buffer)
{
    assert(0 <= split && split < kPositions);
    assert(lists.low <= lists.high && lists.high <= lists.shared && lists.shared <= primes.size());
    const auto x = static_cast<std::uint16_t>(1u << split);
    const std::span<cube> all(primes);
    const std::span<const cube> shared = all.subspan(lists.shared);
    const std::size_t low_kept =
        remove_shared(all.subspan(lists.low, lists.high - lists.low), shared);
    const std::size_t high_kept =
        remove_shared(all.subspan(lists.high, lists.shared - lists.high), shared);
    merge_buffer.resize(low_kept + high_kept);
    merge_literals(all.subspan(lists.low, low_kept), all.subspan(lists.high, high_kept), x,
                   merge_buffer);
    const std::size_t shared_to = lists.low + merge_buffer.size();
    for (std::size_t t = 0; t < shared.size(); ++t) {
        assert(((shared[t].dash | shared[t].val) & ~(x - 1u)) == 0);
        primes[shared_to + t] = cube{static_cast<std::uint16_t>(shared[t].dash | x), shared[t].val};
    }
    std::copy(merge_buffer.begin(), merge_buffer.end(), primes.begin() + lists.low);
    primes.resize(shared_to + shared.size());
}
