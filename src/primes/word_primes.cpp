#include "word_primes.h"

#include <array>
#include <bit>
#include <cassert>

namespace {

constexpr int kWordVariables = 6;

// kLowHalf[b]: the bits m of a word whose position b is 0.
constexpr std::array<std::uint64_t, kWordVariables> kLowHalf = {
    0x5555555555555555, 0x3333333333333333, 0x0f0f0f0f0f0f0f0f,
    0x00ff00ff00ff00ff, 0x0000ffff0000ffff, 0x00000000ffffffff};

// From the word of the cubes with dash d that lie in the function, the word of those with dash
// d + b: bit m stays only when m and m with position b flipped are both set.
std::uint64_t eliminate(std::uint64_t implicants, int b)
{
    const int shift = 1 << b;
    const std::uint64_t both = implicants & (implicants >> shift) & kLowHalf[b];
    return both | (both << shift);
}

} // namespace

// Policy: all 3^variables cubes at once, one word per dash. implicants[d] has bit m set when the
// cube of dash d through minterm m lies in the function, for every m of that cube; so one AND per
// eliminated position builds the next dash's word, and a cube is prime when its bit is in none of
// the words of one dash more. Each prime is read off at its smallest minterm (0 at the dashes),
// which is its val; dashes in increasing order, then vals, gives the key order.
void append_word_primes(std::uint64_t table, int variables, std::vector<cube>& out)
{
    assert(0 <= variables && variables <= kWordVariables);
    const unsigned dashes = 1u << variables;
    const std::uint64_t minterms =
        variables == kWordVariables ? ~std::uint64_t{0} : (std::uint64_t{1} << dashes) - 1;
    table &= minterms;
    // The constants, at once: most leaves of a dense or a sparse function are one or the other.
    if (table == 0)
        return;
    if (table == minterms) {
        out.push_back(cube{static_cast<std::uint16_t>(dashes - 1), 0});
        return;
    }
    std::array<std::uint64_t, std::size_t{1} << kWordVariables> implicants{};
    implicants[0] = table;
    for (unsigned d = 1; d < dashes; ++d)
        implicants[d] = eliminate(implicants[d & (d - 1)], std::countr_zero(d));
    for (unsigned d = 0; d < dashes; ++d) {
        std::uint64_t primes = implicants[d];
        std::uint64_t smallest = minterms; // the minterms with 0 at every position of d
        for (int b = 0; b < variables && primes != 0; ++b) {
            if (d >> b & 1)
                smallest &= kLowHalf[b];
            else
                primes &= ~implicants[d | 1u << b];
        }
        for (primes &= smallest; primes != 0; primes &= primes - 1)
            out.push_back(cube{static_cast<std::uint16_t>(d),
                               static_cast<std::uint16_t>(std::countr_zero(primes))});
    }
}
