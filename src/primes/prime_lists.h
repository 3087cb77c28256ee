// The step of the Shannon expansion that joins the primes of a function's cofactors into its own.
#pragma once

#include <vector>

#include "cube.h"

// The primes of f from those of f0 = f|x=0 (`low`), f1 = f|x=1 (`high`) and f0 ∧ f1 (`shared`),
// where x is position `split` and every list is over the positions below it, in increasing
// cube::key() order; the result is in that order too. `low` may be left empty when f0 ⊆ f1 (its
// primes are then all shared), `high` when f1 ⊆ f0.
std::vector<cube> join_cofactor_primes(int split, const std::vector<cube>& shared,
                                       std::vector<cube> low, std::vector<cube> high);
