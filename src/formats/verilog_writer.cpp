// The Verilog writer: a module `f` with one assignment, or one vector of terms, per output.
#include <string>
#include <vector>

#include "cover_writers.h"
#include "verilog_identifier.h"
#include "writer_names.h"

namespace {

// A term in Verilog: a product's literals joined by &, a sum's by |, in parentheses when there
// are several; a product without literals is 1'b1, a sum without literals 1'b0. `ports` holds the
// inputs' identifiers by position.
std::string verilog_term(const cube& t, output_form form, const std::vector<std::string>& ports)
{
    const bool product = form == output_form::sum_of_products;
    std::vector<std::string> literals;
    for (int p = static_cast<int>(ports.size()) - 1; p >= 0; --p)
        if (depends_on(t, p))
            literals.push_back((is_plain(t, p, form) ? "" : "~") +
                               ports[static_cast<std::size_t>(p)]);
    if (literals.empty())
        return product ? "1'b1" : "1'b0";
    if (literals.size() == 1)
        return literals[0];
    std::string text = "(";
    for (std::size_t l = 0; l < literals.size(); ++l)
        text += (l > 0 ? (product ? " & " : " | ") : "") + literals[l];
    return text + ")";
}

// Terms beyond which an output goes through a vector of terms: Yosys parses a chain of thousands
// of `|` in minutes (2329 products: 152 s, against 2 s as a vector reduced by `|`).
constexpr std::size_t kTermsInOneAssign = 256;

// The assignment of one output, `output` its identifier, one term a line: its products joined by
// `|` (none: 1'b0) or its sums by `&` (none: 1'b1), each further one under the `=`. Beyond
// kTermsInOneAssign terms, they are the elements of a vector (`products` or `sums`, a name that
// `taken` does not hold, then added to it) and the output their reduction.
std::string output_assignment(const std::string& output, const std::vector<cube>& terms,
                              output_form form, const std::vector<std::string>& ports,
                              std::vector<std::string>& taken)
{
    const bool products = form == output_form::sum_of_products;
    if (terms.size() > kTermsInOneAssign) {
        const std::string vector = unused_name({products ? "products" : "sums"}, taken);
        taken.push_back(vector);
        std::string text = "  wire [" + std::to_string(terms.size() - 1) + ":0] " + vector + ";\n";
        for (std::size_t k = 0; k < terms.size(); ++k)
            text += "  assign " + vector + "[" + std::to_string(k) +
                    "] = " + verilog_term(terms[k], form, ports) + ";\n";
        return text + "  assign " + output + " = " + (products ? "|" : "&") + vector + ";\n";
    }
    std::string text = "  assign " + output + " = ";
    std::string continuation(11 + output.size(), ' ');
    continuation[0] = '\n';
    continuation += products ? "| " : "& ";
    if (terms.empty())
        text += products ? "1'b0" : "1'b1";
    for (std::size_t k = 0; k < terms.size(); ++k)
        text += (k > 0 ? continuation : "") + verilog_term(terms[k], form, ports);
    return text + ";\n";
}

} // namespace

// One output is `y` unless the PLA named it, several are f0, f1, ...; neither they nor the vectors
// take an input's name, and distinct names give distinct identifiers.
std::string verilog_text(const multi_output_cover& cover, const function_names& names)
{
    const std::vector<std::string> input_names = position_names(names, cover.variables);
    const std::vector<std::string> outputs =
        output_names(names, cover.outputs, input_names, unused_name({"y"}, input_names));
    std::vector<std::string> ports;
    for (const std::string& name : input_names)
        ports.push_back(verilog_identifier(name));
    std::string text = "module f(";
    for (int p = cover.variables - 1; p >= 0; --p)
        text += "input " + ports[static_cast<std::size_t>(p)] + ", ";
    for (std::size_t o = 0; o < outputs.size(); ++o)
        text += (o > 0 ? ", output " : "output ") + verilog_identifier(outputs[o]);
    text += ");\n";
    std::vector<std::string> taken = input_names;
    taken.insert(taken.end(), outputs.begin(), outputs.end());
    for (int o = 0; o < cover.outputs; ++o)
        text += output_assignment(verilog_identifier(outputs[static_cast<std::size_t>(o)]),
                                  terms_of(cover, o), cover.forms[static_cast<std::size_t>(o)],
                                  ports, taken);
    return text + "endmodule\n";
}
