#include "multi_output_pipeline.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <iostream>
#include <string>
#include <vector>

#include "output_file.h"
#include "output_formats.h"
#include "platform.h"
#include "result_check.h"

namespace {

// The terms chosen for some outputs in one form, and the figures of the runs that chose them.
struct formed_terms {
    multi_output_result figures;
    std::vector<multi_term> terms; // outputs numbered as in the whole function
};

// The outputs of `function` whose bits `outputs` holds, as a function of their own.
multi_output_function outputs_of(const multi_output_function& function, std::uint64_t outputs)
{
    multi_output_function part{function.inputs, std::popcount(outputs), {}, {}};
    const std::size_t words = function.words();
    for (std::uint64_t left = outputs; left != 0; left &= left - 1) {
        const auto first =
            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(std::countr_zero(left)) * words);
        const auto last = first + static_cast<std::ptrdiff_t>(words);
        part.on.insert(part.on.end(), function.on.begin() + first, function.on.begin() + last);
        part.dont_care.insert(part.dont_care.end(), function.dont_care.begin() + first,
                              function.dont_care.begin() + last);
    }
    return part;
}

// Minimises the outputs `outputs` of `function` in `form`: a product of sums through the
// complement's sum of products.
formed_terms minimised(const multi_output_function& function, std::uint64_t outputs,
                       output_form form, cover_rule cover)
{
    const multi_output_function part = outputs_of(function, outputs);
    formed_terms result{
        minimise(form == output_form::product_of_sums ? complement(part) : part, cover), {}};
    std::vector<int> output_of; // the part's outputs in the whole function
    for (std::uint64_t left = outputs; left != 0; left &= left - 1)
        output_of.push_back(std::countr_zero(left));
    for (const multi_term& term : result.figures.chosen) {
        multi_term whole{term.product, 0};
        for (std::uint64_t left = term.outputs; left != 0; left &= left - 1)
            whole.outputs |= std::uint64_t{1}
                             << output_of[static_cast<std::size_t>(std::countr_zero(left))];
        result.terms.push_back(whole);
    }
    return result;
}

int terms_feeding(const std::vector<multi_term>& terms, int o)
{
    return static_cast<int>(std::count_if(terms.begin(), terms.end(), [&](const multi_term& t) {
        return (t.outputs >> o & 1u) != 0;
    }));
}

// The report's figures of two runs together: their terms are distinct, so the counts add up.
multi_output_result joined(const multi_output_result& a, const multi_output_result& b)
{
    multi_output_result both;
    both.largest_merge_count = std::max(a.largest_merge_count, b.largest_merge_count);
    both.primes = a.primes + b.primes;
    both.essentials = a.essentials + b.essentials;
    both.proven_minimal = a.proven_minimal && b.proven_minimal;
    both.lower_bound = a.lower_bound + b.lower_bound;
    return both;
}

// Policy for the best form: both forms of every output first, sharing across all outputs; each
// output then takes the form in which fewer terms feed it (the sum of products on a tie), and
// where the outputs split between the forms, each form is minimised again over its own outputs
// alone, so that no term serves an output of the other form.
formed_terms chosen_forms(const multi_output_function& function, form_choice choice,
                          cover_rule cover, std::vector<output_form>& forms)
{
    const std::uint64_t all =
        function.outputs == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << function.outputs) - 1;
    if (choice != form_choice::best) {
        const output_form form = choice == form_choice::pos ? output_form::product_of_sums
                                                            : output_form::sum_of_products;
        forms.assign(static_cast<std::size_t>(function.outputs), form);
        return minimised(function, all, form, cover);
    }
    formed_terms sums = minimised(function, all, output_form::sum_of_products, cover);
    formed_terms products = minimised(function, all, output_form::product_of_sums, cover);
    std::uint64_t pos_outputs = 0;
    forms.clear();
    for (int o = 0; o < function.outputs; ++o) {
        const bool pos = terms_feeding(products.terms, o) < terms_feeding(sums.terms, o);
        forms.push_back(pos ? output_form::product_of_sums : output_form::sum_of_products);
        pos_outputs |= pos ? std::uint64_t{1} << o : 0;
    }
    if (pos_outputs == 0)
        return sums;
    if (pos_outputs == all)
        return products;
    sums = minimised(function, all & ~pos_outputs, output_form::sum_of_products, cover);
    products = minimised(function, pos_outputs, output_form::product_of_sums, cover);
    formed_terms both{joined(sums.figures, products.figures), sums.terms};
    both.terms.insert(both.terms.end(), products.terms.begin(), products.terms.end());
    return both;
}

std::string form_names(const std::vector<output_form>& forms)
{
    std::string names;
    for (const output_form form : forms)
        names += form == output_form::product_of_sums ? " POS" : " SOP";
    return names;
}

} // namespace

void run_multi_output(const run_options& options, const multi_output_function& function,
                      const function_names& names, last_stage stop_after)
{
    std::cout << "Sklejanie:)\n";
    const cover_rule cover =
        options.cover == cover_method::minimal ? cover_rule::minimal : cover_rule::table_order;
    std::vector<output_form> forms;
    const formed_terms result = chosen_forms(function, options.form, cover, forms);
    std::cout << "Maksymalna liczba sklejen " << result.figures.largest_merge_count << "\n"
              << "Liczba implikantow prostych " << result.figures.primes << "\n"
              << "Liczba implikantow istotnych " << result.figures.essentials << "\n"
              << "Pokrycie:)\n";
    if (stop_after == last_stage::cover)
        return;
    verify_multi_output_result(function, result.terms, forms);
    if (stop_after == last_stage::checked_cover)
        return;
    const multi_output_cover written{function.inputs, function.outputs, result.terms, forms};
    const std::string text = format_cover(options.output, written, names, platform::kLineBreak);
    replace_file(options.output_path.c_str(), text.data(), text.size());
    std::cout << "Liczba skladnikow wyjsciowych " << result.terms.size() << "\n";
    if (options.form != form_choice::sop)
        std::cout << "Postac" << form_names(forms) << "\n";
    if (cover == cover_rule::minimal)
        std::cout << "Minimalnosc pokrycia udowodniona "
                  << (result.figures.proven_minimal ? "tak" : "nie") << "\n"
                  << "Dolne ograniczenie liczby skladnikow " << result.figures.lower_bound << "\n";
}
