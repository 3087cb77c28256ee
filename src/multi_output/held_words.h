// Internal to the multi-output minimisation: which words of a set of (minterm, output) pairs hold
// any pair, so that a term's words are visited only where they can meet one. A term's words are
// those of its positions 6 and up, a term over those positions whose "minterms" are word numbers:
// its words that hold pairs are found 64 at a time, a step per 64 words of the term.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube.h"

// Per output, a set of one bit per word of `pairs` (laid out as a function's ON-sets, `words`
// words an output) that is not zero, in words of 64 bits like a minterm set.
inline std::vector<std::vector<std::uint64_t>> held_words(const std::vector<std::uint64_t>& pairs,
                                                          std::size_t words)
{
    std::vector<std::vector<std::uint64_t>> held(pairs.size() / words,
                                                 std::vector<std::uint64_t>((words + 63) / 64, 0));
    for (std::size_t at = 0; at < pairs.size(); ++at)
        if (const std::size_t w = at % words; pairs[at] != 0)
            held[at / words][w / 64] |= std::uint64_t{1} << (w % 64);
    return held;
}

// Calls visit(w) for every word w of `product`'s minterms that `held` (one output's set from
// held_words) marks, in increasing order, until one call returns true; returns whether one did.
// In each such word the product's minterms are product.bits_in_word(w), the same bits in every one.
template <class Visit>
bool any_held_word(const cube& product, const std::vector<std::uint64_t>& held, Visit visit)
{
    const cube word_term{static_cast<std::uint16_t>(product.dash >> 6u),
                         static_cast<std::uint16_t>(product.val >> 6u)};
    const std::uint32_t base = std::uint32_t{word_term.val} >> 6u;
    const std::uint32_t free_groups = std::uint32_t{word_term.dash} >> 6u;
    const std::uint64_t word_bits = word_term.bits_in_word(base);
    // (free - free_groups) & free_groups is the next subset of free_groups above free: the groups
    // of 64 words ascend, and the words with them.
    for (std::uint32_t free = 0;; free = (free - free_groups) & free_groups) {
        const std::uint32_t group = base | free;
        for (std::uint64_t hit = word_bits & held[group]; hit != 0; hit &= hit - 1)
            if (visit(group * 64 + static_cast<std::uint32_t>(std::countr_zero(hit))))
                return true;
        if (free == free_groups)
            return false;
    }
}

template <class Visit>
void for_each_held_word(const cube& product, const std::vector<std::uint64_t>& held, Visit visit)
{
    any_held_word(product, held, [&](std::uint32_t w) {
        visit(w);
        return false;
    });
}

// Per output, the words of `pairs` that hold a pair where a term of a given pattern of positions 0
// to 5 has minterms, for each pattern when first asked for: a part's words that hold pairs mostly
// hold none at the few bits a term has in each word (pdc's product of sums, searched a part at a
// time: 4 in 5 of the words visited through held_words met no pair of the term).
class held_words_by_pattern {
public:
    held_words_by_pattern(const std::vector<std::uint64_t>& pairs, std::size_t words)
        : pairs_(pairs), words_(words), first_(pairs.size() / words * patterns, -1)
    {
    }
    // Calls visit(at, bit) for every pair that `product` meets in an output of `outputs`: `at` its
    // word's place in `pairs`, `bit` its bit there; the outputs ascending, each one's pairs in
    // increasing order.
    template <class Visit>
    void for_each_pair_met(const cube& product, std::uint64_t outputs, Visit visit)
    {
        const std::uint64_t bits = product.bits_in_word(std::uint32_t{product.val} >> 6u);
        for (; outputs != 0; outputs &= outputs - 1) {
            const auto o = static_cast<std::size_t>(std::countr_zero(outputs));
            for_each_held_word(product, of(o, product), [&](std::uint32_t w) {
                const std::size_t at = o * words_ + w;
                for (std::uint64_t hit = bits & pairs_[at]; hit != 0; hit &= hit - 1)
                    visit(at, hit & (~hit + 1));
            });
        }
    }

    // The words of output o where `product` meets a pair.
    const std::vector<std::uint64_t>& of(std::size_t o, const cube& product)
    {
        const std::size_t pattern = (std::size_t{product.dash} & 63u) << 6 | (product.val & 63u);
        int& at = first_[o * patterns + pattern];
        if (at < 0) {
            const std::uint64_t bits = product.bits_in_word(std::uint32_t{product.val} >> 6u);
            std::vector<std::uint64_t> held((words_ + 63) / 64, 0);
            for (std::size_t w = 0; w < words_; ++w)
                if ((pairs_[o * words_ + w] & bits) != 0)
                    held[w / 64] |= std::uint64_t{1} << (w % 64);
            at = static_cast<int>(sets_.size());
            sets_.push_back(std::move(held));
        }
        return sets_[static_cast<std::size_t>(at)];
    }

private:
    static constexpr std::size_t patterns = std::size_t{64} * 64; // dash, value of positions 0-5
    const std::vector<std::uint64_t>& pairs_;
    const std::size_t words_;
    std::vector<int> first_; // per output and pattern, the set's place in sets_; -1 before
    std::vector<std::vector<std::uint64_t>> sets_;
};
