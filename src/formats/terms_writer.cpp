// The terms notation of output.txt, for a cover of several outputs or in product-of-sums form.
#include <string>
#include <string_view>
#include <vector>

#include "cover_writers.h"
#include "writer_names.h"

// One line per term, three characters per variable from a down, whatever names the PLA gave the
// inputs: " a'" complemented, " a " plain, "   " eliminated. A sum is enclosed, "(" before its
// groups and " )" after them. With several outputs, " :" and the names of the term's outputs
// follow; one output has no names, so that one in sum-of-products form is output.txt's notation.
std::string terms_text(const multi_output_cover& cover, const function_names& names,
                       std::string_view line_break)
{
    const std::vector<std::string> outputs =
        output_names(names, cover.outputs, position_names(names, cover.variables), "f");
    std::string text;
    for (const multi_term& t : cover.terms) {
        const output_form form = form_of(cover, t);
        const bool sum = form == output_form::product_of_sums;
        if (sum)
            text += '(';
        for (int p = cover.variables - 1; p >= 0; --p) {
            const char letter = static_cast<char>('a' + cover.variables - 1 - p);
            if (!depends_on(t.product, p))
                text += "   ";
            else
                text += {' ', letter, is_plain(t.product, p, form) ? ' ' : '\''};
        }
        if (sum)
            text += " )";
        if (cover.outputs > 1) {
            text += " :";
            for (std::size_t o = 0; o < outputs.size(); ++o)
                if (((t.outputs >> o) & 1) == 1)
                    text += ' ' + outputs[o];
        }
        text += line_break;
    }
    return text;
}
