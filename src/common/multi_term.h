// A product term with the set of outputs it belongs to: the form in which the stages of a function
// of several outputs and the output formats handle its terms.
#pragma once

#include <cstdint>

#include "cube.h"

constexpr int kMaxOutputs = 64; // outputs a function may have: one bit each in a word

struct multi_term {
    cube product;
    std::uint64_t outputs; // bit o for output o (the first output is bit 0)
    bool operator==(const multi_term&) const = default;
};
