// The run past reading for what the term table does not take: a function of several outputs, or
// any function in product-of-sums or best form, minimised with shared product terms.
#pragma once

#include "command_line.h"
#include "pipeline.h"
#include "function_names.h"
#include "multi_output.h"

// Prints the report from "Sklejanie:)" on, as the classic stages do, with a "Postac" line naming
// each output's form when the form is not the default; checks the result against `function`, then
// writes it in the chosen format, going as far as `stop_after` says. Throws what a stage throws.
void run_multi_output(const run_options& options, const multi_output_function& function,
                      const function_names& names, last_stage stop_after = last_stage::output);
