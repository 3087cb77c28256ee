// A function of several outputs as one word per minterm, bit o for output o: the form in which the
// multi-output prime generator splits it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The output masks of the function of `variables` (0..16) variables and `outputs` (1..64) outputs
// whose truth tables lie one after another in `tables`, truth_table_words(variables) words each:
// 2^variables words, word m holding bit o when minterm m is in table o.
std::vector<std::uint64_t> output_masks(int variables, int outputs,
                                        std::span<const std::uint64_t> tables);
