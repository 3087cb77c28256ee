#include "multi_output_leaf.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>

namespace {

constexpr std::size_t kLeafMinterms = std::size_t{1} << kMaxMultiLeafVariables;

// kPower3[j] = 3^j, the weight of digit j; kPower3[k], the number of cubes over k positions.
constexpr auto kPower3 = [] {
    std::array<std::size_t, kMaxMultiLeafVariables + 1> power{};
    power[0] = 1;
    for (int j = 1; j <= kMaxMultiLeafVariables; ++j)
        power[j] = 3 * power[j - 1];
    return power;
}();

// kTernary[x]: the bits of x as base-3 digits. Minterm m is cube kTernary[m]; the cube of masks
// (dash, val) is 2 * kTernary[dash] + kTernary[val].
constexpr auto kTernary = [] {
    std::array<std::uint16_t, kLeafMinterms> ternary{};
    for (std::size_t x = 0; x < kLeafMinterms; ++x)
        for (int j = 0; j < kMaxMultiLeafVariables; ++j)
            ternary[x] += static_cast<std::uint16_t>((x >> j & 1) * kPower3[j]);
    return ternary;
}();

// The val after `val` among those of the cubes of dash `dash`, which run through the subsets of
// the other positions in increasing order: a carry through the dashed positions.
unsigned next_val(unsigned val, unsigned dash) { return ((val | dash) + 1) & ~dash; }

} // namespace

// Policy: the minterms' masks at their cubes, then one position at a time from the lowest, the
// cubes eliminated there: after position j, the digits up to j run through 0, 1, 2 and those
// above through 0 and 1, so each cube eliminated at j is the AND of its two halves, both filled.
// Each step runs along 3^j neighbouring words.
void multi_output_leaf::fill_tags(const std::uint64_t* masks, int variables)
{
    for (std::size_t m = 0; m < std::size_t{1} << variables; ++m)
        tags_[kTernary[m]] = masks[m];
    for (int j = 0; j < variables; ++j) {
        const std::size_t w = kPower3[j];
        for (std::size_t high = 0; high < std::size_t{1} << (variables - 1 - j); ++high) {
            std::uint64_t* block = tags_.data() + 3 * w * kTernary[high];
            for (std::size_t low = 0; low < w; ++low)
                block[2 * w + low] = block[low] & block[w + low];
        }
    }
}

// By dash, then by val: increasing key. A cube is prime when its tag is not empty and each cube
// with one more eliminated position has a smaller tag: such a tag lies within the cube's, so a
// larger cube of a tag that holds the cube's has, position by position down to one of those, the
// same tag. The test stops at the first larger cube of the same tag: against passes over whole rows
// that mark every cube, this halved the time of the sparser random functions of the benchmark.
void multi_output_leaf::read_off(int variables, std::vector<multi_term>& out) const
{
    const unsigned full = (1u << variables) - 1;
    for (unsigned dash = 0; dash <= full; ++dash) {
        const std::size_t dashed = 2 * std::size_t{kTernary[dash]};
        const unsigned kept = full & ~dash;
        for (unsigned val = 0; val <= full; val = next_val(val, dash)) {
            const std::size_t u = dashed + kTernary[val];
            const std::uint64_t tag = tags_[u];
            if (tag == 0)
                continue;
            bool prime = true;
            for (unsigned rest = kept; rest != 0 && prime; rest &= rest - 1) {
                const int j = std::countr_zero(rest);
                // Digit j goes from val's bit to 2.
                prime = tags_[u + (2 - (val >> j & 1)) * kPower3[j]] != tag;
            }
            if (prime)
                out.push_back(multi_term{
                    cube{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)}, tag});
        }
    }
}

// Policy: the functions of one mask throughout (the constants of every output, zero among them)
// at once, without the tables; every other from the tags of all 3^variables cubes.
void multi_output_leaf::append_primes(const std::uint64_t* masks, int variables,
                                      std::vector<multi_term>& out)
{
    assert(0 <= variables && variables <= kMaxMultiLeafVariables);
    const std::uint64_t first = masks[0];
    std::uint64_t differ = 0; // the outputs in which some minterm differs from the first
    for (std::size_t m = 1; m < std::size_t{1} << variables; ++m)
        differ |= masks[m] ^ first;
    if (differ == 0) {
        if (first != 0)
            out.push_back(
                multi_term{cube{static_cast<std::uint16_t>((1u << variables) - 1), 0}, first});
        return;
    }
    const std::size_t cubes = kPower3[variables];
    if (tags_.size() < cubes) // grown once to the largest leaf of the run
        tags_.resize(cubes);
    fill_tags(masks, variables);
    read_off(variables, out);
}
