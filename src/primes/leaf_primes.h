// The prime implicants of a function of a few variables, read off a table of all its cubes held in
// 64-bit words, one bit per cube.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cube.h"

constexpr int kWordVariables = 6;     // a truth table of 6 variables fills one word
constexpr int kMaxUpperVariables = 4; // positions above the word that a leaf may take
constexpr int kMaxLeafVariables = kWordVariables + kMaxUpperVariables;

// The tables of a leaf, grown at the first leaf that needs them and reused by every other of a run:
// 3^(variables - 6) rows of 64 words each, twice.
class leaf_tables {
public:
    // Appends to `out` the primes of the function of `variables` (0..kMaxLeafVariables) variables
    // whose truth table starts at `table` (one word per 6 variables; of a single word only the
    // low 2^variables bits are read), in increasing cube::key() order.
    void append_primes(const std::uint64_t* table, int variables, std::vector<cube>& out);

private:
    static constexpr std::size_t kWordDashes = std::size_t{1} << kWordVariables;
    // One row per cube over the positions above the word (an upper cube), one word per dash of
    // the positions in the word.
    using row = std::array<std::uint64_t, kWordDashes>;

    void fill_implicants(const std::uint64_t* table, int upper, int lower);
    void find_primes(int upper, int lower);
    void read_off(int upper, int lower, std::vector<cube>& out) const;

    std::vector<row> implicants_;
    std::vector<row> primes_;
    std::vector<std::uint64_t> prime_dashes_; // [u], bit d: primes_[u][d] holds a prime
};
