// The step of the Shannon expansion that joins the primes of a function's cofactors into its own:
// of one output (cubes) or of several (multi_term, a cube with its tag: the outputs it lies in).
#pragma once

#include <cstddef>
#include <vector>

#include "cube.h"
#include "multi_term.h"

// Where three lists of primes start in one vector, one after another up to its end: those of
// f0 = f|x=0, of f1 = f|x=1 and of f0 ∧ f1 (output by output), each over the positions below x,
// in increasing cube::key() order. The list of f0 may be left empty when f0 ⊆ f1 (its primes are
// then all in f0 ∧ f1), the list of f1 when f1 ⊆ f0.
struct cofactor_lists {
    std::size_t low;
    std::size_t high;
    std::size_t shared;
};

// Replaces the three lists at the end of `primes` by the primes of f, x being position `split`, in
// increasing key order. `merge_buffer` is scratch, kept by the caller so that it is allocated once.
// Prime is cube or multi_term; two multi_terms are the same prime when cube and tag both agree.
template <class Prime>
void join_cofactor_primes(int split, std::vector<Prime>& primes, cofactor_lists lists,
                          std::vector<Prime>& merge_buffer);
