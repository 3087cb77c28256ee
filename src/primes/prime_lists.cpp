#include "prime_lists.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>

namespace {

// The two kinds of prime seen alike: the cube, the same tag (a single output's primes have one
// tag, the output itself), and the prime with another cube.
cube product_of(const cube& c) { return c; }
cube product_of(const multi_term& t) { return t.product; }
bool same_tag(const cube& /*a*/, const cube& /*b*/) { return true; }
bool same_tag(const multi_term& a, const multi_term& b) { return a.outputs == b.outputs; }
cube with_product(const cube& /*c*/, cube product) { return product; }
multi_term with_product(const multi_term& t, cube product)
{
    return multi_term{product, t.outputs};
}

// Removes from `list` the primes that are also in `shared`, both in increasing key order, and
// returns how many are kept at its front. A list holds each cube at most once, so equal keys
// advance both lists, and the prime is kept when its tag differs. Without branches on the keys:
// whether a prime is shared is as good as random, and mispredicted branches would cost more than
// the merge itself.
template <class Prime>
std::size_t remove_shared(std::span<Prime> list, std::span<const Prime> shared)
{
    std::size_t kept = 0;
    std::size_t i = 0;
    std::size_t s = 0;
    while (i < list.size() && s < shared.size()) {
        const std::uint32_t a = product_of(list[i]).key();
        const std::uint32_t b = product_of(shared[s]).key();
        list[kept] = list[i];
        kept += static_cast<std::size_t>((a < b) | ((a == b) & !same_tag(list[i], shared[s])));
        i += a <= b;
        s += a >= b;
    }
    while (i < list.size())
        list[kept++] = list[i++];
    return kept;
}

// Writes to `out` the primes x'q of `low` and xq of `high`, in increasing key order, without
// branches on the keys for the same reason.
template <class Prime>
void merge_literals(std::span<const Prime> low, std::span<const Prime> high, std::uint16_t x,
                    std::span<Prime> out)
{
    assert(out.size() == low.size() + high.size());
    auto with_x = [x](const Prime& p) {
        const cube q = product_of(p);
        return with_product(p, cube{q.dash, static_cast<std::uint16_t>(q.val | x)});
    };
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t o = 0;
    while (i < low.size() && j < high.size()) {
        const Prime a = low[i];
        const Prime b = with_x(high[j]);
        const bool take_low = product_of(a).key() < product_of(b).key();
        out[o++] = take_low ? a : b;
        i += take_low;
        j += !take_low;
    }
    for (; i < low.size(); ++i)
        out[o++] = low[i];
    for (; j < high.size(); ++j)
        out[o++] = with_x(high[j]);
}

} // namespace

// Policy: every prime of f either does not depend on x, and is then a prime of f0 ∧ f1, or is
// x'q with q a prime of f0 not inside f1, or xq with q a prime of f1 not inside f0. A prime q of f0
// that lies inside f1 lies inside f0 ∧ f1 and is a prime there, since f0 ∧ f1 ⊆ f0; so "not inside
// f1" is "not in the shared list", one merge of sorted lists instead of a test against f1's table.
// With several outputs, x'q is a prime of f with tag T when q is one of f0 with tag T and q's tag
// in f0 ∧ f1 is not all of T; when it is, q is a prime of f0 ∧ f1 with the same tag T (any larger
// cube's tag there lies within its tag in f0, short of T). So a prime is dropped only when the
// shared list holds its cube with its tag.
// The order: the cubes with x eliminated have the larger dash and come last; among the others, x'q
// and xq share q's dash and x'q has the smaller val, so the two are merged. In place but for the
// merge: the shared list only moves towards the front, over cubes already consumed.
template <class Prime>
void join_cofactor_primes(int split, std::vector<Prime>& primes, cofactor_lists lists,
                          std::vector<Prime>& merge_buffer)
{
    assert(0 <= split && split < kPositions);
    assert(lists.low <= lists.high && lists.high <= lists.shared && lists.shared <= primes.size());
    const auto x = static_cast<std::uint16_t>(1u << split);
    const std::span<Prime> all(primes);
    const std::span<const Prime> shared = all.subspan(lists.shared);
    const std::size_t low_kept =
        remove_shared(all.subspan(lists.low, lists.high - lists.low), shared);
    const std::size_t high_kept =
        remove_shared(all.subspan(lists.high, lists.shared - lists.high), shared);
    merge_buffer.resize(low_kept + high_kept);
    merge_literals<Prime>(all.subspan(lists.low, low_kept), all.subspan(lists.high, high_kept), x,
                          merge_buffer);
    const std::size_t shared_to = lists.low + merge_buffer.size();
    for (std::size_t t = 0; t < shared.size(); ++t) {
        const cube q = product_of(shared[t]);
        assert(((q.dash | q.val) & ~(x - 1u)) == 0);
        primes[shared_to + t] =
            with_product(shared[t], cube{static_cast<std::uint16_t>(q.dash | x), q.val});
    }
    std::copy(merge_buffer.begin(), merge_buffer.end(), primes.begin() + lists.low);
    primes.resize(shared_to + shared.size());
}

template void join_cofactor_primes(int split, std::vector<cube>& primes, cofactor_lists lists,
                                   std::vector<cube>& merge_buffer);
template void join_cofactor_primes(int split, std::vector<multi_term>& primes, cofactor_lists lists,
                                   std::vector<multi_term>& merge_buffer);
