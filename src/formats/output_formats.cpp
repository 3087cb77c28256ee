#include "output_formats.h"

#include <cassert>
#include <vector>

#include "cube.h"

namespace {

// The letter of a position among `variables`: a for the most significant.
char letter_of(int position, int variables)
{
    return static_cast<char>('a' + variables - 1 - position);
}

bool depends_on(const cube& t, int position) { return ((t.dash >> position) & 1) == 0; }
bool is_plain(const cube& t, int position) { return ((t.val >> position) & 1) == 1; }

// ABC reads neither a PLA without cubes nor one without inputs, so the constant 0 is written as
// one cube whose output is 0, and a function of no variables as one of an input `a` it ignores.
// Nor does it read an output named like an input: from 6 variables on, where the sixth input is
// `f`, the output is `y`, as in the Verilog module.
std::string pla_text(const std::vector<cube>& chosen, int variables)
{
    const int inputs = variables == 0 ? 1 : variables;
    std::string text = ".i " + std::to_string(inputs) + "\n.o 1\n.ilb";
    for (int k = 0; k < inputs; ++k)
        text += std::string(" ") + static_cast<char>('a' + k);
    text += inputs < 6 ? "\n.ob f" : "\n.ob y";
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

std::string expression_text(const std::vector<cube>& chosen, int variables)
{
    std::string text = "f = ";
    if (chosen.empty())
        text += '0';
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (k > 0)
            text += " + ";
        const std::size_t start = text.size();
        for (int p = variables - 1; p >= 0; --p) {
            if (!depends_on(chosen[k], p))
                continue;
            text += letter_of(p, variables);
            if (!is_plain(chosen[k], p))
                text += '\'';
        }
        if (text.size() == start)
            text += '1'; // a term without literals is true everywhere
    }
    return text + "\n";
}

// A product in Verilog: its literals joined by &, in parentheses when there are several.
std::string verilog_product(const cube& t, int variables)
{
    std::vector<std::string> literals;
    for (int p = variables - 1; p >= 0; --p)
        if (depends_on(t, p))
            literals.push_back(is_plain(t, p) ? std::string(1, letter_of(p, variables))
                                              : std::string{'~', letter_of(p, variables)});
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
// the one assignment of y, more as the elements of the vector `products`, and y their OR.
std::string verilog_text(const std::vector<cube>& chosen, int variables)
{
    std::string text = "module f(";
    for (int p = variables - 1; p >= 0; --p)
        text += std::string("input ") + letter_of(p, variables) + ", ";
    text += "output y);\n";
    if (chosen.size() > kProductsInOneAssign) {
        text += "  wire [" + std::to_string(chosen.size() - 1) + ":0] products;\n";
        for (std::size_t k = 0; k < chosen.size(); ++k)
            text += "  assign products[" + std::to_string(k) +
                    "] = " + verilog_product(chosen[k], variables) + ";\n";
        return text + "  assign y = |products;\nendmodule\n";
    }
    text += "  assign y = ";
    if (chosen.empty())
        text += "1'b0";
    for (std::size_t k = 0; k < chosen.size(); ++k)
        text += (k > 0 ? "\n           | " : "") + verilog_product(chosen[k], variables);
    return text + ";\nendmodule\n";
}

} // namespace

std::string format_result(output_format format, const std::vector<cube>& chosen, int variables)
{
    assert(format != output_format::terms);
    switch (format) {
    case output_format::pla:
        return pla_text(chosen, variables);
    case output_format::expr:
        return expression_text(chosen, variables);
    case output_format::verilog:
        return verilog_text(chosen, variables);
    case output_format::terms:
        break;
    }
    return {};
}
