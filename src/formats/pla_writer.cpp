// The Berkeley PLA writer.
#include <string>
#include <vector>

#include "cover_writers.h"
#include "writer_names.h"

// ABC reads neither a PLA without cubes nor one without inputs, so an empty cover is written as
// one cube in no output, and a function of no variables as one of an input `a` it ignores. Nor
// does it read an output named like an input: one output the PLA did not name is `f`, or `y`
// where an input is `f` (from 6 variables on, without names), as in the Verilog module.
// A product-of-sums output's cubes are those of its complement: the line `#.phase`, one digit per
// output, 0 for those, says so as Espresso -epos does, as a comment, so that every tool still
// reads the cover given.
std::string pla_text(const multi_output_cover& cover, const function_names& names)
{
    const int inputs = cover.variables == 0 ? 1 : cover.variables;
    const std::vector<std::string> input_names = position_names(names, inputs);
    const std::vector<std::string> outputs =
        output_names(names, cover.outputs, input_names, unused_name({"f", "y"}, input_names));
    std::string text = ".i " + std::to_string(inputs) + "\n.o " + std::to_string(cover.outputs);
    text += "\n.ilb";
    for (int p = inputs - 1; p >= 0; --p)
        text += ' ' + input_names[static_cast<std::size_t>(p)];
    text += "\n.ob";
    for (const std::string& name : outputs)
        text += ' ' + name;
    text += '\n';
    std::string phase;
    for (const output_form form : cover.forms)
        phase += form == output_form::sum_of_products ? '1' : '0';
    if (phase.find('0') != std::string::npos)
        text += "#.phase " + phase + '\n';
    text += ".p " + std::to_string(cover.terms.empty() ? 1 : cover.terms.size()) + "\n";
    const auto output_count = static_cast<std::size_t>(cover.outputs);
    if (cover.terms.empty())
        text += std::string(static_cast<std::size_t>(inputs), '-') + ' ' +
                std::string(output_count, '0') + '\n';
    for (const multi_term& t : cover.terms) {
        if (cover.variables == 0)
            text += '-';
        for (int p = cover.variables - 1; p >= 0; --p)
            text += !depends_on(t.product, p)                              ? '-'
                    : is_plain(t.product, p, output_form::sum_of_products) ? '1'
                                                                           : '0';
        text += ' ';
        for (std::size_t o = 0; o < output_count; ++o)
            text += ((t.outputs >> o) & 1) == 1 ? '1' : '0';
        text += '\n';
    }
    return text + ".e\n";
}
