// Every multi-output prime implicant of a Boolean function of up to 16 variables and up to 64
// outputs, generated from its truth tables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "multi_term.h"
#include "prime_implicants.h"

// The tag of a cube: the outputs whose ON-set united with its DC-set holds every minterm of it.
// The multi-output primes are the cubes c of a nonempty tag such that no larger cube's tag holds
// c's (each literal removed leaves a smaller tag): the products that a cover of several outputs
// needs, each with every output it may serve.
//
// `on_or_dc` holds `outputs` (1..64) truth tables one after another, truth_table_words(variables)
// words each, of `variables` (0..16) variables: table o is output o's ON ∪ DC, laid out as for
// prime_implicants(). Every prime appears exactly once, with its tag as `outputs`, in increasing
// cube::key() order; one that covers only don't-cares is returned like any other. Of one output
// the result is prime_implicants()'s, each cube with tag 1. *stats, when given, receives the
// counts of this generation.
std::vector<multi_term> multi_output_primes(int variables, int outputs,
                                            std::span<const std::uint64_t> on_or_dc,
                                            prime_stats* stats = nullptr,
                                            const prime_params& params = {});
