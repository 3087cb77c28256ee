// The function the input lists, as sets of minterm values, one bit each, of which a run uses the
// first 2^variables: every minterm that some input line names, and those that some line names
// without an x. The stages after the merge read the function from here, so that a function read
// without input rows (a large PLA) goes through them as one with them does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "term.h"

inline constexpr std::size_t kMintermWords = (std::size_t{kMaxMinterm} + 1) / 64;
using minterm_set = std::uint64_t[kMintermWords];

extern minterm_set listed_minterms;
extern minterm_set care_minterms;

// The words of a set that a function of `variables` variables uses.
inline std::size_t minterm_words() { return ((std::size_t{1} << variables) + 63) / 64; }
inline bool has_minterm(const minterm_set& set, std::uint32_t m)
{
    return (set[m / 64] >> (m % 64)) & 1;
}
inline void add_minterm(minterm_set& set, std::uint32_t m)
{
    set[m / 64] |= std::uint64_t{1} << (m % 64);
}

// Lists the minterms of the input rows 0 .. minterms - 1 in both sets, over `variables`.
void list_input_rows();
