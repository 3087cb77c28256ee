// An independent check of the chosen cover, made before anything is written.
#pragma once

// Evaluates the rows with `in_cover` set over all 2^`variables` inputs and throws run_error with
// exit status 2 (an internal error) unless every care minterm is covered and every covered minterm
// is a minterm or a don't-care of the input. Needs the `in_cover` flags of a cover stage
// (pokrycie or pokrycie_minimalne).
void verify_result();
