// The multi-output primes of a function of a few variables, read off a table of the tag of every
// cube (the outputs whose ON ∪ DC holds all of its minterms).
#pragma once

#include <cstdint>
#include <vector>

#include "multi_term.h"

constexpr int kMaxMultiLeafVariables = 10;

// The tables of a leaf, grown at the first leaf that needs them and reused by every other of a run:
// 3^variables words of tags.
class multi_output_leaf {
public:
    // Appends to `out` the multi-output primes of the function of `variables`
    // (0..kMaxMultiLeafVariables) variables whose output masks (bit o of word m: minterm m is in
    // output o) are the 2^variables words at `masks`, in increasing cube::key() order.
    void append_primes(const std::uint64_t* masks, int variables, std::vector<multi_term>& out);

private:
    void fill_tags(const std::uint64_t* masks, int variables);
    void read_off(int variables, std::vector<multi_term>& out) const;

    // A cube is numbered by its base-3 digits, digit j for position j: 0 or 1 its value there,
    // 2 eliminated.
    std::vector<std::uint64_t> tags_; // [cube]
};
