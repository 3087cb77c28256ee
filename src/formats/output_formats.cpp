#include "output_formats.h"

#include <bit>
#include <cassert>
#include <vector>

#include "cover_writers.h"

namespace {

// The outputs a term may belong to: bits 0 to outputs - 1.
std::uint64_t all_outputs(int outputs)
{
    return outputs == kMaxOutputs ? ~std::uint64_t{0} : (std::uint64_t{1} << outputs) - 1;
}

// A cover the writers take: its counts in range, a form per output, a name per input and per
// output or none, and every term in some outputs, all of them outputs of the cover and of one
// form.
[[maybe_unused]] bool well_formed(const multi_output_cover& cover, const function_names& names)
{
    if (cover.variables < 0 || cover.variables > kPositions || cover.outputs < 1 ||
        cover.outputs > kMaxOutputs ||
        cover.forms.size() != static_cast<std::size_t>(cover.outputs))
        return false;
    if (!names.inputs.empty() && names.inputs.size() != static_cast<std::size_t>(cover.variables))
        return false;
    if (!names.outputs.empty() && names.outputs.size() != static_cast<std::size_t>(cover.outputs))
        return false;
    std::uint64_t of_products = 0;
    for (int o = 0; o < cover.outputs; ++o)
        if (cover.forms[static_cast<std::size_t>(o)] == output_form::sum_of_products)
            of_products |= std::uint64_t{1} << o;
    const std::uint64_t all = all_outputs(cover.outputs);
    const std::uint64_t of_sums = all & ~of_products;
    for (const multi_term& t : cover.terms) {
        const bool mixed = (t.outputs & of_products) != 0 && (t.outputs & of_sums) != 0;
        if (t.outputs == 0 || (t.outputs & ~all) != 0 || mixed)
            return false;
    }
    return true;
}

} // namespace

output_form form_of(const multi_output_cover& cover, const multi_term& t)
{
    assert(t.outputs != 0);
    return cover.forms[static_cast<std::size_t>(std::countr_zero(t.outputs))];
}

std::vector<cube> terms_of(const multi_output_cover& cover, int output)
{
    std::vector<cube> terms;
    for (const multi_term& t : cover.terms)
        if (((t.outputs >> output) & 1) == 1)
            terms.push_back(t.product);
    return terms;
}

// One output in sum-of-products form, through the writers of every cover.
std::string format_result(output_format format, const std::vector<cube>& chosen, int variables,
                          const function_names& names)
{
    assert(format != output_format::terms);
    multi_output_cover cover{variables, 1, {}, {output_form::sum_of_products}};
    for (const cube& t : chosen)
        cover.terms.push_back({t, 1});
    return format_cover(format, cover, names);
}

std::string format_cover(output_format format, const multi_output_cover& cover,
                         const function_names& names, std::string_view line_break)
{
    assert(well_formed(cover, names));
    switch (format) {
    case output_format::terms:
        return terms_text(cover, names, line_break);
    case output_format::pla:
        return pla_text(cover, names);
    case output_format::expr:
        return expression_text(cover, names);
    case output_format::verilog:
        return verilog_text(cover, names);
    }
    return {};
}
