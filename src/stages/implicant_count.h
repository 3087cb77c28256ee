// How many implicants a function has: every product term all of whose minterms are in it.
#pragma once

#include <cstdint>
#include <vector>

// The number of implicants of the function whose minterms are the 1 bits of `truth` (bit m of
// word m / 64 for minterm m, 2^variables bits, at least one word), or `limit` + 1 when there are
// more than `limit`: the count stops there, so that a function with billions costs no more.
std::int64_t count_implicants(const std::vector<std::uint64_t>& truth, int variables,
                              std::int64_t limit);
