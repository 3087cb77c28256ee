// The step of the Shannon expansion that joins the primes of a function's cofactors into its own.
#pragma once

#include <cstddef>
#include <vector>

#include "cube.h"

// Where three lists of primes start in one vector, one after another up to its end: those of
// f0 = f|x=0, of f1 = f|x=1 and of f0 ∧ f1, each over the positions below x, in increasing
// cube::key() order. The list of f0 may be left empty when f0 ⊆ f1 (its primes are then all in
// f0 ∧ f1), the list of f1 when f1 ⊆ f0.
struct cofactor_lists {
    std::size_t low;
    std::size_t high;
    std::size_t shared;
};

// Replaces the three lists at the end of `primes` by the primes of f, x being position `split`, in
// increasing key order. `merge_buffer` is scratch, kept by the caller so that it is allocated once.
void join_cofactor_primes(int split, std::vector<cube>& primes, cofactor_lists lists,
                          std::vector<cube>& merge_buffer);
