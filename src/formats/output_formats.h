// The result in the formats other tools read: a Berkeley PLA, an expression, a Verilog module;
// and, for a function of several outputs or outputs in product-of-sums form, also output.txt's
// terms notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cube.h"
#include "function_names.h"
#include "multi_term.h"

enum class output_format { terms, pla, expr, verilog };

// The terms `chosen` of a function of `variables` variables, named by `names` (as many input names
// as variables, or none) or else a, b, ... from the most significant position down, as the whole
// text of a file in `format` (any but `terms`, which output_file writes itself).
std::string format_result(output_format format, const std::vector<cube>& chosen, int variables,
                          const function_names& names = {});

enum class output_form : std::uint8_t { sum_of_products, product_of_sums };

// A cover of a function of `outputs` outputs. Each term's outputs all have the same form. For a
// sum-of-products output, the terms whose bit it is are its product terms; for a product-of-sums
// output, they are the product terms of its complement's cover, written as sum terms by De Morgan
// (the product a'b of the complement is the sum (a + b') of the function).
struct multi_output_cover {
    int variables;                  // 0..16
    int outputs;                    // 1..kMaxOutputs
    std::vector<multi_term> terms;  // in the order chosen
    std::vector<output_form> forms; // one per output
};

// `cover` as the whole text of a file in `format`, its inputs and outputs named by `names` (as
// many names as it has inputs, or none; as many as outputs, or none). One output in
// sum-of-products form gives what format_result gives, and in `terms` what output.txt holds.
// `line_break` ends the lines of `terms` only; the other formats end theirs in "\n".
std::string format_cover(output_format format, const multi_output_cover& cover,
                         const function_names& names, std::string_view line_break = "\n");
