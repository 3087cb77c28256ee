#include "pipeline.h"

#include <cassert>
#include <iostream>

#include "input_file.h"
#include "minimal_cover_stage.h"
#include "minimisation.h"
#include "output_file.h"
#include "pla_file.h"
#include "prime_rows.h"
#include "result_check.h"
#include "term.h"

stage_table fast_stages() { return stage_table{&sklejanie, &essential, &pokrycie}; }

namespace {

// Reads the input's minterm lines into the grid, from the file or from the bytes given, and
// prints their count.
void read_input(const run_options& options, const pipeline_scope& scope)
{
    const bool pla = options.input == input_format::pla;
    if (!scope.input_contents) {
        if (pla)
            wczytywanie_pla(options.input_path);
        else
            wczytywanie(options.input_path);
        return;
    }
    const std::string_view contents = *scope.input_contents;
    if (pla)
        load_pla(contents.data(), contents.size(), options.input_path);
    else
        load_input(contents.data(), contents.size(), options.input_path);
    print_input_lines();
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
    ust_poczatkowe();
    zmienne();
    // Past the classic table's limits the primes are generated without it; the stages after the
    // merge find the same prime rows either way.
    if (term_table_holds_merge())
        stages.merge();
    else
        append_prime_rows();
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
