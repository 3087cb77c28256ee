#include "pipeline.h"

#include <bit>
#include <cassert>
#include <iostream>
#include <sstream>

#include "input_file.h"
#include "minimal_cover_stage.h"
#include "minimisation.h"
#include "multi_output_pipeline.h"
#include "listed_function.h"
#include "output_file.h"
#include "pla_file.h"
#include "prime_rows.h"
#include "result_check.h"
#include "term.h"

stage_table fast_stages() { return stage_table{&sklejanie, &essential, &pokrycie}; }

namespace {

// Reads the input's minterm lines into the grid, from the file or from the bytes given, and
// prints their count. Without --input-format, the file's first line tells a PLA from a minterm
// list.
void read_input(const run_options& options, const pipeline_scope& scope)
{
    const input_kind kind = options.input == input_format::pla ? input_kind::pla
                            : options.input_format_given       ? input_kind::minterms
                                                               : input_kind::detected;
    if (!scope.input_contents) {
        wczytywanie_funkcji(options.input_path, kind);
        return;
    }
    const std::string_view contents = *scope.input_contents;
    load_function(contents.data(), contents.size(), options.input_path, kind);
    print_read_lines();
}

// Sends std::cout to `held` for as long as it lives.
class report_held {
public:
    explicit report_held(std::ostringstream& held) : saved_(std::cout.rdbuf(held.rdbuf())) {}
    ~report_held() { std::cout.rdbuf(saved_); }
    report_held(const report_held&) = delete;
    report_held& operator=(const report_held&) = delete;

private:
    std::streambuf* saved_;
};

// The classic merge runs wherever the classic table may hold it, its report lines held back until
// it has; one that fills the table is undone, and the primes are generated without it. The
// stages after the merge find the same prime rows either way. Trying costs nothing where the
// table holds the merge, the usual case, and at most the filling of the table elsewhere.
void merge(const stage_table& stages)
{
    if (minterms <= kMaxInputLines && listed_without_rows == 0) {
        std::ostringstream held;
        try {
            const report_held holding(held);
            stages.merge();
        } catch (const term_table_full&) {
            undo_merge();
            append_prime_rows();
            return;
        } catch (...) {
            std::cout << held.str();
            throw;
        }
        std::cout << held.str();
        return;
    }
    append_prime_rows();
}

// The function the classic reading listed, as one output.
multi_output_function listed_function()
{
    multi_output_function function{variables, 1, {}, {}};
    for (std::size_t w = 0; w < function.words(); ++w) {
        function.on.push_back(care_minterms[w]);
        function.dont_care.push_back(listed_minterms[w] & ~care_minterms[w]);
    }
    return function;
}

// A PLA of several outputs: the classic stages' first lines, counted over the (minterm, output)
// pairs, and the number of outputs.
multi_output_function several_outputs_function()
{
    const pla_function& read = *several_outputs;
    std::int64_t dont_cares = 0;
    for (const std::uint64_t word : read.dont_care)
        dont_cares += std::popcount(word);
    std::cout << "Liczba DC " << dont_cares << "\n"
              << "Liczba zmiennych " << read.inputs << "\n"
              << "Liczba wyjsc " << read.outputs << "\n";
    return multi_output_function{read.inputs, read.outputs, read.on, read.dont_care};
}

} // namespace

// The minimal cover replaces the greedy one, and its own two report lines follow the output's.
// The cover check comes before anything is written, so that a wrong cover never reaches a file.
void run_pipeline(const run_options& options, const stage_table& stages,
                  const pipeline_scope& scope)
{
    assert(minterms == 0 && licznik == 0 && variables == 0 && proste == 0 && sklejen == 0 &&
           listed_without_rows == 0);
    read_input(options, scope);
    if (several_outputs) {
        run_multi_output(options, several_outputs_function(), input_names, scope.stop_after);
        return;
    }
    ust_poczatkowe();
    zmienne();
    if (options.form != form_choice::sop) {
        run_multi_output(options, listed_function(), input_names, scope.stop_after);
        return;
    }
    merge(stages);
    if (scope.stop_after == last_stage::merging)
        return;
    sklejenia();
    prime();
    stages.mark_essentials();
    const bool minimal = options.cover == cover_method::minimal;
    bool proven_minimal = false;
    if (minimal)
        proven_minimal = pokrycie_minimalne();
    else
        stages.default_cover();
    if (scope.stop_after == last_stage::cover)
        return;
    verify_result();
    if (scope.stop_after == last_stage::checked_cover)
        return;
    do_pliku(options.output_path, options.output);
    if (minimal)
        std::cout << "Minimalnosc pokrycia udowodniona " << (proven_minimal ? "tak" : "nie") << "\n"
                  << "Dolne ograniczenie liczby skladnikow " << minimal_cover_lower_bound() << "\n";
}
