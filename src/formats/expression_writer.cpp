// The expression writer: one line `name = ...` per output.
#include <algorithm>
#include <string>
#include <vector>

#include "cover_writers.h"
#include "writer_names.h"

namespace {

// The literals of a term, from the most significant position down, each a name with `'` where it
// is complemented.
std::vector<std::string> literals_of(const cube& t, output_form form,
                                     const std::vector<std::string>& input_names)
{
    std::vector<std::string> literals;
    for (int p = static_cast<int>(input_names.size()) - 1; p >= 0; --p)
        if (depends_on(t, p))
            literals.push_back(input_names[static_cast<std::size_t>(p)] +
                               (is_plain(t, p, form) ? "" : "'"));
    return literals;
}

// A sum of products: products of single-character names are written side by side (ab'c); where
// any name is longer, a space separates the literals (a1 b0' c), so that every name stays whole.
// A product without literals is 1, no product at all 0.
std::string sum_of_products(const std::vector<cube>& terms,
                            const std::vector<std::string>& input_names, bool spaced)
{
    if (terms.empty())
        return "0";
    std::string text;
    for (std::size_t k = 0; k < terms.size(); ++k) {
        if (k > 0)
            text += " + ";
        const std::vector<std::string> literals =
            literals_of(terms[k], output_form::sum_of_products, input_names);
        if (literals.empty())
            text += '1'; // a term without literals is true everywhere
        for (std::size_t l = 0; l < literals.size(); ++l)
            text += (spaced && l > 0 ? " " : "") + literals[l];
    }
    return text;
}

// A product of sums: each sum's literals joined by ` + ` in parentheses, a sum of one literal
// bare, a sum without literals 0, no sum at all 1; the sums side by side ((a + b')c), but two bare
// ones spaced where some name is longer than a character (a1 b0'), as a product's literals are.
std::string product_of_sums(const std::vector<cube>& terms,
                            const std::vector<std::string>& input_names, bool spaced)
{
    if (terms.empty())
        return "1";
    std::string text;
    bool after_bare = false;
    for (const cube& t : terms) {
        const std::vector<std::string> literals =
            literals_of(t, output_form::product_of_sums, input_names);
        const bool bare = literals.size() <= 1;
        if (spaced && bare && after_bare)
            text += ' ';
        if (literals.empty())
            text += '0'; // a sum without literals is false everywhere
        if (!bare)
            text += '(';
        for (std::size_t l = 0; l < literals.size(); ++l)
            text += (l > 0 ? " + " : "") + literals[l];
        if (!bare)
            text += ')';
        after_bare = bare;
    }
    return text;
}

} // namespace

// One output keeps the name `f` it always had, even where an input bears it.
std::string expression_text(const multi_output_cover& cover, const function_names& names)
{
    const std::vector<std::string> input_names = position_names(names, cover.variables);
    const std::vector<std::string> outputs = output_names(names, cover.outputs, input_names, "f");
    const bool spaced = std::any_of(input_names.begin(), input_names.end(),
                                    [](const std::string& name) { return name.size() > 1; });
    std::string text;
    for (int o = 0; o < cover.outputs; ++o) {
        const std::vector<cube> terms = terms_of(cover, o);
        text += outputs[static_cast<std::size_t>(o)] + " = ";
        text += cover.forms[static_cast<std::size_t>(o)] == output_form::sum_of_products
                    ? sum_of_products(terms, input_names, spaced)
                    : product_of_sums(terms, input_names, spaced);
        text += '\n';
    }
    return text;
}
