// The prime implicants of a function of at most 6 variables, whose truth table is one 64-bit word.
#pragma once

#include <cstdint>
#include <vector>

#include "cube.h"

// Appends to `out` the primes of the function of `variables` (0..6) variables whose truth table is
// the low 2^variables bits of `table` (bit m: minterm m), in increasing cube::key() order.
void append_word_primes(std::uint64_t table, int variables, std::vector<cube>& out);
