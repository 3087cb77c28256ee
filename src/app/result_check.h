// An independent check of the chosen cover, made before anything is written.
#pragma once

#include <vector>

#include "multi_output.h"
#include "output_formats.h"

// Evaluates the rows with `in_cover` set over all 2^`variables` inputs and throws run_error with
// exit status 2 (an internal error) unless every care minterm is covered and every covered minterm
// is a minterm or a don't-care of the input. Needs the `in_cover` flags of a cover stage
// (pokrycie or pokrycie_minimalne).
void verify_result();

// The same check for a function of several outputs: for an output in sum-of-products form, the
// terms that feed it cover its care minterms and nothing outside its ON-set and don't-cares; for
// one in product-of-sums form, they are its complement's terms and cover its OFF-set and none of
// its ON-set. Throws run_error with exit status 2 naming the first output and minterm wrong.
void verify_multi_output_result(const multi_output_function& function,
                                const std::vector<multi_term>& terms,
                                const std::vector<output_form>& forms);
