// A product term as two bit masks over the 16 positions: the form in which the merging, the cover
// search, the cover check and the output formats handle terms.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPositions = 16;     // variables a function may have
constexpr int kMaxMinterm = 65535; // largest minterm number, 16 positions

// The bits of word `word` of a set of one bit per minterm (bit m % 64 of word m / 64) that stand
// for minterms of `variables` variables, below 2^variables.
constexpr std::uint64_t minterms_in_word(std::size_t word, int variables)
{
    const std::size_t minterms = std::size_t{1} << variables;
    return minterms >= 64 * (word + 1) ? ~std::uint64_t{0}
                                       : (std::uint64_t{1} << minterms % 64) - 1;
}

struct cube {
    std::uint16_t dash; // 1 for every eliminated position
    std::uint16_t val;  // the values of the other positions, 0 where eliminated

    // Literals over `variables` positions: the positions not eliminated.
    int literals(int variables) const { return variables - bit_count(dash); }
    // True when the term covers minterm m.
    bool covers(std::uint32_t m) const { return (m & ~std::uint32_t{dash}) == val; }
    // Both masks in one word, dash in the high half: equal terms have equal keys.
    std::uint32_t key() const { return std::uint32_t{dash} << 16 | val; }
    static cube from_key(std::uint32_t key)
    {
        return cube{static_cast<std::uint16_t>(key >> 16), static_cast<std::uint16_t>(key)};
    }
    bool operator==(const cube&) const = default;

    // Calls visit(m) for the term's minterms, in decreasing order, until one call returns true;
    // returns whether one did. The eliminated positions run through every combination.
    template <class Visit>
    bool any_minterm(Visit visit) const
    {
        for (std::uint32_t free = dash;; free = (free - 1) & dash) {
            if (visit(static_cast<std::uint16_t>(val | free)))
                return true;
            if (free == 0)
                return false;
        }
    }
    template <class Visit>
    void for_each_minterm(Visit visit) const
    {
        any_minterm([&](std::uint16_t m) {
            visit(m);
            return false;
        });
    }

    // The term's minterms in a set of one bit per minterm (bit m % 64 of word m / 64): calls
    // visit(word, bits) with the bits of each word that holds some, in decreasing word order,
    // until one call returns true; returns whether one did. Positions 0 to 5 lie within a word,
    // so a large term costs a step per word, not per minterm.
    template <class Visit>
    bool any_word(Visit visit) const
    {
        const std::uint64_t bits = bits_within_word();
        const std::uint32_t free_words = dash >> 6u;
        const std::uint32_t word = val >> 6u;
        for (std::uint32_t free = free_words;; free = (free - 1) & free_words) {
            if (visit(word | free, bits))
                return true;
            if (free == 0)
                return false;
        }
    }
    template <class Visit>
    void for_each_word(Visit visit) const
    {
        any_word([&](std::uint32_t word, std::uint64_t bits) {
            visit(word, bits);
            return false;
        });
    }

    // The term's minterms in word `word` of such a set: none when the word lies outside the term.
    std::uint64_t bits_in_word(std::uint32_t word) const
    {
        const bool inside =
            ((word ^ (std::uint32_t{val} >> 6u)) & ~(std::uint32_t{dash} >> 6u)) == 0;
        return inside ? bits_within_word() : 0;
    }

    // The number of 1 bits of `x`, by adding neighbouring counts: std::popcount can be a library
    // call where the target has no population count instruction.
    static int bit_count(std::uint32_t x)
    {
        x = x - ((x >> 1) & 0x55555555u);
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        x = (x + (x >> 4)) & 0x0f0f0f0fu;
        return static_cast<int>((x * 0x01010101u) >> 24);
    }
    // The same for a word of a minterm set, a half at a time.
    static int word_bit_count(std::uint64_t x)
    {
        return bit_count(static_cast<std::uint32_t>(x)) +
               bit_count(static_cast<std::uint32_t>(x >> 32));
    }

private:
    // The bits of one word that the term's positions 0 to 5 allow: its lowest minterm's bit,
    // doubled for each eliminated position among them (the minterms with a 1 there are those with a
    // 0 moved up by its weight).
    std::uint64_t bits_within_word() const
    {
        std::uint64_t bits = std::uint64_t{1} << (val & 63u);
        for (std::uint32_t free = dash & 63u; free != 0; free &= free - 1)
            bits |= bits << (free & (~free + 1));
        return bits;
    }
};
