#include "leaf_primes.h"

#include <bit>
#include <cassert>

namespace {

constexpr unsigned kUpperWords = 1u << kMaxUpperVariables;

// kLowHalf[b]: the bits m of a word whose position b is 0.
constexpr std::array<std::uint64_t, kWordVariables> kLowHalf = {
    0x5555555555555555, 0x3333333333333333, 0x0f0f0f0f0f0f0f0f,
    0x00ff00ff00ff00ff, 0x0000ffff0000ffff, 0x00000000ffffffff};

// kSmallest[d]: the bits m of a word with 0 at every position of d, one per cube of dash d: where
// that cube is read off, m being its val.
constexpr std::array<std::uint64_t, std::size_t{1} << kWordVariables> kSmallest = [] {
    std::array<std::uint64_t, std::size_t{1} << kWordVariables> smallest{};
    for (unsigned d = 0; d < smallest.size(); ++d) {
        smallest[d] = ~std::uint64_t{0};
        for (int b = 0; b < kWordVariables; ++b)
            if (d >> b & 1)
                smallest[d] &= kLowHalf[b];
    }
    return smallest;
}();

// An upper cube is numbered by its base-3 digits, digit j for upper position j: 0 or 1 its value
// there, 2 eliminated. kUpperIndex[dash][val] is that number for the cube's two masks.
constexpr auto kUpperIndex = [] {
    std::array<std::array<std::uint16_t, kUpperWords>, kUpperWords> index{};
    for (unsigned dash = 0; dash < kUpperWords; ++dash)
        for (unsigned val = 0; val < kUpperWords; ++val) {
            unsigned number = 0;
            for (int j = kMaxUpperVariables - 1; j >= 0; --j)
                number = 3 * number + (dash >> j & 1 ? 2 : val >> j & 1);
            index[dash][val] = static_cast<std::uint16_t>(number);
        }
    return index;
}();

// kDigitWeight[j] = 3^j, the weight of digit j; kDigitWeight[k], the number of cubes over k
// positions.
constexpr auto kDigitWeight = [] {
    std::array<std::size_t, kMaxUpperVariables + 1> weight{};
    weight[0] = 1;
    for (int j = 1; j <= kMaxUpperVariables; ++j)
        weight[j] = 3 * weight[j - 1];
    return weight;
}();

std::size_t digit(std::size_t upper_cube, int j) { return upper_cube / kDigitWeight[j] % 3; }

// The val after `val` among those of the cubes of dash `dash`, which run through the subsets of
// the other positions in increasing order: a carry through the dashed positions.
unsigned next_val(unsigned val, unsigned dash) { return ((val | dash) + 1) & ~dash; }

} // namespace

// implicants_[u][d], bit m: the cube of upper cube u, of dash d in the word, through m, lies in
// the function; set for every m of that cube, so that a cube is inside a larger one exactly when
// its bit is set in the larger one's word. A row whose word of dash 0 is empty is empty, and is
// left unfilled: every reader looks at that word first, here and in the primes' rows.
void leaf_tables::fill_implicants(const std::uint64_t* table, int upper, int lower)
{
    const std::size_t dashes = std::size_t{1} << lower;
    const std::size_t cubes = kDigitWeight[upper];
    for (std::size_t u = 0; u < cubes; ++u) {
        row& r = implicants_[u];
        int eliminated = -1; // the lowest eliminated upper position of u, if any
        unsigned word = 0;   // u's word of the truth table, when none is eliminated
        for (int j = upper - 1; j >= 0; --j) {
            if (digit(u, j) == 2)
                eliminated = j;
            word = word << 1 | (digit(u, j) & 1);
        }
        if (eliminated < 0) {
            // One AND per eliminated position of the word: bit m stays when m and m with
            // position b flipped are both set.
            r[0] = table[word];
            if (r[0] == 0)
                continue;
            for (int b = 0; b < lower; ++b) {
                const int shift = 1 << b;
                for (std::size_t d = 0; d < (std::size_t{1} << b); ++d) {
                    const std::uint64_t both = r[d] & (r[d] >> shift) & kLowHalf[b];
                    r[d | std::size_t{1} << b] = both | (both << shift);
                }
            }
            continue;
        }
        // The AND of the two halves along the eliminated position.
        const row& zero = implicants_[u - 2 * kDigitWeight[eliminated]];
        const row& one = implicants_[u - kDigitWeight[eliminated]];
        r[0] = zero[0] & one[0];
        if (r[0] != 0)
            for (std::size_t d = 1; d < dashes; ++d)
                r[d] = zero[d] & one[d];
    }
}

// primes_[u][d], bit m at the smallest minterm of each cube: the cube is prime, its bit set in
// implicants_ and in none of the words of the cubes with one more eliminated position, in the
// word (the same row) or above it (another row, the same dash). The rows of upper cubes without
// implicants are left unfilled.
void leaf_tables::find_primes(int upper, int lower)
{
    const std::size_t dashes = std::size_t{1} << lower;
    const std::size_t cubes = kDigitWeight[upper];
    for (std::size_t u = 0; u < cubes; ++u) {
        const row& imp = implicants_[u];
        row& p = primes_[u];
        prime_dashes_[u] = 0;
        if (imp[0] == 0)
            continue;
        // The words of the larger cubes, ORed, in a row of its own: the compiler then knows that
        // it overlaps no table and vectorises the loops.
        row larger{};
        for (int b = 0; b < lower; ++b) {
            const std::size_t bit = std::size_t{1} << b;
            for (std::size_t high = 0; high < dashes; high += 2 * bit)
                for (std::size_t d = high; d < high + bit; ++d)
                    larger[d] |= imp[d | bit];
        }
        for (int j = 0; j < upper; ++j) {
            if (digit(u, j) == 2)
                continue;
            const row& above = implicants_[u + (2 - digit(u, j)) * kDigitWeight[j]];
            if (above[0] != 0)
                for (std::size_t d = 0; d < dashes; ++d)
                    larger[d] |= above[d];
        }
        for (std::size_t d = 0; d < dashes; ++d)
            p[d] = imp[d] & ~larger[d] & kSmallest[d];
        for (std::size_t d = 0; d < dashes; ++d)
            prime_dashes_[u] |= std::uint64_t{p[d] != 0} << d;
    }
}

// By dash, the upper positions' first, then by val, the upper positions' first: increasing key.
void leaf_tables::read_off(int upper, int lower, std::vector<cube>& out) const
{
    const unsigned words = 1u << upper;
    for (unsigned du = 0; du < words; ++du) {
        std::uint64_t dashes = 0; // the dashes in the word that some prime of upper dash du has
        for (unsigned vu = 0; vu < words; vu = next_val(vu, du))
            dashes |= prime_dashes_[kUpperIndex[du][vu]];
        for (; dashes != 0; dashes &= dashes - 1) {
            const int d = std::countr_zero(dashes);
            const auto dash = static_cast<std::uint16_t>(du << lower | d);
            for (unsigned vu = 0; vu < words; vu = next_val(vu, du)) {
                const std::size_t u = kUpperIndex[du][vu];
                if ((prime_dashes_[u] >> d & 1) == 0)
                    continue; // none, or a row left unfilled
                for (std::uint64_t bits = primes_[u][d]; bits != 0; bits &= bits - 1)
                    out.push_back(cube{
                        dash, static_cast<std::uint16_t>(vu << lower | std::countr_zero(bits))});
            }
        }
    }
}

// Policy: every cube of the leaf at once, 3^variables bits in 3^upper × 2^lower words, then the
// primes among them in the same layout, then read off in key order. Each step runs word
// operations along whole rows, which the compiler can vectorise; rows of upper cubes without an
// implicant are skipped, which most are in a sparse leaf.
void leaf_tables::append_primes(const std::uint64_t* table, int variables, std::vector<cube>& out)
{
    assert(0 <= variables && variables <= kMaxLeafVariables);
    const int upper = variables > kWordVariables ? variables - kWordVariables : 0;
    const int lower = variables - upper;
    const unsigned words = 1u << upper;
    // Of a single word only the low 2^variables bits are minterms.
    const std::uint64_t minterms =
        lower == kWordVariables ? ~std::uint64_t{0} : (std::uint64_t{1} << (1u << lower)) - 1;
    std::array<std::uint64_t, kUpperWords> words_in{};
    bool none = true;
    bool all = true;
    for (unsigned w = 0; w < words; ++w) {
        words_in[w] = table[w] & minterms;
        none = none && words_in[w] == 0;
        all = all && words_in[w] == minterms;
    }
    // The constants at once, without filling the tables.
    if (none)
        return;
    if (all) {
        out.push_back(cube{static_cast<std::uint16_t>((1u << variables) - 1), 0});
        return;
    }
    const std::size_t rows = kDigitWeight[upper];
    if (implicants_.size() < rows) { // grown once to the largest leaf of the run
        implicants_.resize(rows);
        primes_.resize(rows);
        prime_dashes_.resize(rows);
    }
    fill_implicants(words_in.data(), upper, lower);
    find_primes(upper, lower);
    read_off(upper, lower, out);
}
