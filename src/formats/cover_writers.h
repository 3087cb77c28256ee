// The writer of each output format, over a cover that format_cover has checked, and what they
// share about a term's literals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cube.h"
#include "function_names.h"
#include "output_formats.h"

inline bool depends_on(const cube& t, int position) { return ((t.dash >> position) & 1) == 0; }

// Whether the literal of `position` in the term written for `t` is plain: a product's as it is;
// a sum's, the term of the complement turned round by De Morgan, complemented.
inline bool is_plain(const cube& t, int position, output_form form)
{
    const bool plain_in_product = ((t.val >> position) & 1) == 1;
    return plain_in_product != (form == output_form::product_of_sums);
}

// The form of the outputs `t` belongs to, all of which have one form.
output_form form_of(const multi_output_cover& cover, const multi_term& t);

// The terms of output `output`, in the cover's order.
std::vector<cube> terms_of(const multi_output_cover& cover, int output);

std::string pla_text(const multi_output_cover& cover, const function_names& names);
std::string expression_text(const multi_output_cover& cover, const function_names& names);
std::string verilog_text(const multi_output_cover& cover, const function_names& names);
std::string terms_text(const multi_output_cover& cover, const function_names& names,
                       std::string_view line_break);
