#include "implicant_count.h"

#include <bit>
#include <cassert>
#include <cstddef>

// Shannon's expansion on the most significant variable x, with f0 and f1 the halves where x is 0
// and 1: an implicant of f either holds x' and is an implicant of f0, or holds x and is one of f1,
// or does without x and is one of f0 and f1 both. So N(f) = N(f0) + N(f1) + N(f0 & f1), with
// N(0) = 0 and N(1) = 3^n. Functions of at most 6 variables are one word, counted directly.
namespace {

// The positions m of a 64-bit word whose bit q (of the 6) is 0.
constexpr std::uint64_t kBitClear[6] = {0x5555555555555555u, 0x3333333333333333u,
                                        0x0f0f0f0f0f0f0f0fu, 0x00ff00ff00ff00ffu,
                                        0x0000ffff0000ffffu, 0x00000000ffffffffu};

// The number of 1 bits, by adding neighbouring counts: std::popcount can be a library call where
// the target has no population count instruction.
std::int64_t bit_count(std::uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<std::int64_t>((x * 0x0101010101010101u) >> 56);
}

// A function of at most 6 variables in the low 2^variables bits of `f`: for each set D of
// eliminated positions, the bits m (0 on D) whose whole cube is in f, grown one position at a time.
std::int64_t count_in_word(std::uint64_t f, int variables)
{
    std::uint64_t cubes[64]; // cubes[D]: the cubes with eliminated positions D, by their lowest m
    cubes[0] = f;
    std::int64_t count = bit_count(f);
    for (unsigned dash = 1; dash < (1u << variables); ++dash) {
        const int q = std::countr_zero(dash); // grown from the set without its lowest position
        const std::uint64_t from = cubes[dash & (dash - 1)];
        cubes[dash] = from & (from >> (1u << q)) & kBitClear[q];
        count += bit_count(cubes[dash]);
    }
    return count;
}

std::int64_t power_of_three(int n)
{
    std::int64_t p = 1;
    for (int k = 0; k < n; ++k)
        p *= 3;
    return p;
}

// N(f) for the `words` words at `f` (variables > 6), stopping once above `limit`.
std::int64_t count_words(const std::uint64_t* f, std::size_t words, int variables,
                         std::int64_t limit)
{
    bool zero = true;
    bool one = true;
    for (std::size_t w = 0; w < words; ++w) {
        zero = zero && f[w] == 0;
        one = one && f[w] == ~std::uint64_t{0};
    }
    if (zero)
        return 0;
    if (one)
        return power_of_three(variables);
    const std::size_t half = words / 2;
    std::vector<std::uint64_t> both(half);
    for (std::size_t w = 0; w < half; ++w)
        both[w] = f[w] & f[half + w];
    std::int64_t count = 0;
    for (const std::uint64_t* part :
         {f, f + half, static_cast<const std::uint64_t*>(both.data())}) {
        count += variables - 1 <= 6 ? count_in_word(part[0], variables - 1)
                                    : count_words(part, half, variables - 1, limit - count);
        if (count > limit)
            return limit + 1;
    }
    return count;
}

} // namespace

std::int64_t count_implicants(const std::vector<std::uint64_t>& truth, int variables,
                              std::int64_t limit)
{
    assert(variables >= 0 && variables <= 16 && !truth.empty());
    if (variables <= 6) {
        const std::uint64_t used =
            variables == 6 ? ~std::uint64_t{0} : (std::uint64_t{1} << (1u << variables)) - 1;
        const std::int64_t count = count_in_word(truth[0] & used, variables);
        return count > limit ? limit + 1 : count;
    }
    assert(truth.size() == (std::size_t{1} << variables) / 64);
    const std::int64_t count = count_words(truth.data(), truth.size(), variables, limit);
    return count > limit ? limit + 1 : count;
}
