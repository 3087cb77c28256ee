// The result in the formats other tools read: a Berkeley PLA, an expression, a Verilog module.
#pragma once

#include <string>
#include <vector>

#include "cube.h"
#include "function_names.h"

enum class output_format { terms, pla, expr, verilog };

// The terms `chosen` of a function of `variables` variables, named by `names` (as many input names
// as variables, or none) or else a, b, ... from the most significant position down, as the whole
// text of a file in `format` (any but `terms`, which output_file writes itself).
std::string format_result(output_format format, const std::vector<cube>& chosen, int variables,
                          const function_names& names = {});
