#include "output_formats.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "cube.h"
#include "verilog_identifier.h"

namespace {

// The name of each position, from position 0 (the least significant) up: the PLA's names where
// it gave them, else letters, a for the most significant.
std::vector<std::string> position_names(const function_names& names, int variables)
{
    assert(names.inputs.empty() || names.inputs.size() == static_cast<std::size_t>(variables));
    std::vector<std::string> by_position;
    for (int p = 0; p < variables; ++p) {
        const int column = variables - 1 - p;
        by_position.push_back(names.inputs.empty()
                                  ? std::string(1, static_cast<char>('a' + column))
                                  : names.inputs[static_cast<std::size_t>(column)]);
    }
    return by_position;
}

// The first of `candidates` that no input bears, else the last followed by the first number from
// 1 that makes it one no input bears.
std::string unused_name(std::initializer_list<const char*> candidates,
                        const std::vector<std::string>& inputs)
{
    auto taken = [&](const std::string& name) {
        return std::find(inputs.begin(), inputs.end(), name) != inputs.end();
    };
    for (const char* candidate : candidates)
        if (!taken(candidate))
            return candidate;
    const std::string last = *(candidates.end() - 1);
    for (int k = 1;; ++k)
        if (!taken(last + std::to_string(k)))
            return last + std::to_string(k);
}

bool depends_on(const cube& t, int position) { return ((t.dash >> position) & 1) == 0; }
bool is_plain(const cube& t, int position) { return ((t.val >> position) & 1) == 1; }

// ABC reads neither a PLA without cubes nor one without inputs, so the constant 0 is written as
// one cube whose output is 0, and a function of no variables as one of an input `a` it ignores.
// Nor does it read an output named like an input: an output the PLA did not name is `f`, or `y`
// where an input is `f` (from 6 variables on, without names), as in the Verilog module.
std::string pla_text(const std::vector<cube>& chosen, int variables, const function_names& names)
{
    const int inputs = variables == 0 ? 1 : variables;
    const std::vector<std::string> input_names = position_names(names, inputs);
    std::string text = ".i " + std::to_string(inputs) + "\n.o 1\n.ilb";
    for (int p = inputs - 1; p >= 0; --p) {
        text += ' ';
        text += input_names[static_cast<std::size_t>(p)];
    }
    text += "\n.ob ";
    text += names.outputs.empty() ? unused_name({"f", "y"}, input_names) : names.outputs[0];
    text += "\n.p " + std::to_string(chosen.empty() ? 1 : chosen.size()) + "\n";
    if (chosen.empty())
        text += std::string(static_cast<std::size_t>(inputs), '-') + " 0\n";
    for (const cube& t : chosen) {
        if (variables == 0)
            text += '-';
        for (int p = variables - 1; p >= 0; --p)
            text += !depends_on(t, p) ? '-' : is_plain(t, p) ? '1' : '0';
        text += " 1\n";
    }
    return text + ".e\n";
}

// Products of single-character names are written as today's letters, side by side (ab'c); where
// any name is longer, a space separates the literals (a1 b0' c), so that every name stays whole.
std::string expression_text(const std::vector<cube>& chosen, int variables,
                            const function_names& names)
{
    const std::vector<std::string> input_names = position_names(names, variables);
    const bool spaced = std::any_of(input_names.begin(), input_names.end(),
                                    [](const std::string& name) { return name.size() > 1; });
    std::string text = names.outputs.empty() ? "f" : names.outputs[0];
    text += " = ";
    if (chosen.empty())
        text += '0';
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (k > 0)
            text += " + ";
        const std::size_t start = text.size();
        for (int p = variables - 1; p >= 0; --p) {
            if (!depends_on(chosen[k], p))
                continue;
            if (spaced && text.size() > start)
                text += ' ';
            text += input_names[static_cast<std::size_t>(p)];
            if (!is_plain(chosen[k], p))
                text += '\'';
        }
        if (text.size() == start)
            text += '1'; // a term without literals is true everywhere
    }
    return text + "\n";
}

// A product in Verilog: its literals joined by &, in parentheses when there are several; `ports`
// holds the inputs' identifiers by position.
std::string verilog_product(const cube& t, const std::vector<std::string>& ports)
{
    std::vector<std::string> literals;
    for (int p = static_cast<int>(ports.size()) - 1; p >= 0; --p)
        if (depends_on(t, p))
            literals.push_back((is_plain(t, p) ? "" : "~") + ports[static_cast<std::size_t>(p)]);
    if (literals.empty())
        return "1'b1";
    if (literals.size() == 1)
        return literals[0];
    std::string text = "(";
    for (std::size_t l = 0; l < literals.size(); ++l)
        text += (l > 0 ? " & " : "") + literals[l];
    return text + ")";
}

// Products beyond which the sum goes through a vector of products: Yosys parses a chain of
// thousands of `|` in minutes (2329 products: 152 s, against 2 s as a vector reduced by `|`).
constexpr std::size_t kProductsInOneAssign = 256;

// One product a line, so that large covers stay readable: up to kProductsInOneAssign products in
// the one assignment of the output, more as the elements of the vector `products`, and the output
// their OR. The output is `y` unless the PLA named it; neither it nor the vector takes an input's
// name.
std::string verilog_text(const std::vector<cube>& chosen, int variables,
                         const function_names& names)
{
    const std::vector<std::string> input_names = position_names(names, variables);
    std::vector<std::string> ports;
    for (const std::string& name : input_names)
        ports.push_back(verilog_identifier(name));
    const std::string output = verilog_identifier(
        names.outputs.empty() ? unused_name({"y"}, input_names) : names.outputs[0]);
    std::string text = "module f(";
    for (int p = variables - 1; p >= 0; --p)
        text += "input " + ports[static_cast<std::size_t>(p)] + ", ";
    text += "output " + output + ");\n";
    if (chosen.size() > kProductsInOneAssign) {
        std::vector<std::string> taken = input_names;
        taken.insert(taken.end(), names.outputs.begin(), names.outputs.end());
        const std::string products = unused_name({"products"}, taken);
        text += "  wire [" + std::to_string(chosen.size() - 1) + ":0] " + products + ";\n";
        for (std::size_t k = 0; k < chosen.size(); ++k)
            text += "  assign " + products + "[" + std::to_string(k) +
                    "] = " + verilog_product(chosen[k], ports) + ";\n";
        return text + "  assign " + output + " = |" + products + ";\nendmodule\n";
    }
    text += "  assign " + output + " = ";
    // The `|` of each further product stands under the `=`.
    std::string continuation(11 + output.size(), ' ');
    continuation[0] = '\n';
    continuation += "| ";
    if (chosen.empty())
        text += "1'b0";
    for (std::size_t k = 0; k < chosen.size(); ++k)
        text += (k > 0 ? continuation : "") + verilog_product(chosen[k], ports);
    return text + ";\nendmodule\n";
}

} // namespace

std::string format_result(output_format format, const std::vector<cube>& chosen, int variables,
                          const function_names& names)
{
    assert(format != output_format::terms);
    switch (format) {
    case output_format::pla:
        return pla_text(chosen, variables, names);
    case output_format::expr:
        return expression_text(chosen, variables, names);
    case output_format::verilog:
        return verilog_text(chosen, variables, names);
    case output_format::terms:
        break;
    }
    return {};
}
