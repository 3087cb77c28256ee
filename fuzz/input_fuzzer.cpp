// libFuzzer target: arbitrary bytes as the contents of "input.txt", through every stage in-process,
// the cover check and the output text included; built a second time with QMC_FUZZ_MINIMAL_COVER,
// which also runs the minimal cover on every accepted input (slower, so the two run separately),
// and a third time with QMC_FUZZ_PLA, which reads the bytes as a PLA and writes every output
// format, every other input (by its length) in the best form, so that the products of sums are
// fuzzed as well as PLAs of several outputs. A rejected input must end in run_error, and an
// accepted one must pass the cover check; anything else (a crash, a sanitizer report, a leak, a
// hang) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

#include "minimal_cover_stage.h"
#include "output_file.h"
#include "output_formats.h"
#include "pipeline.h"
#include "pla_file.h"
#include "result_check.h"
#include "run_error.h"
#include "term.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::ostringstream discarded;
    static char text[kMaxOutputBytes];
    std::cout.rdbuf(discarded.rdbuf());
    discarded.str("");
    reset_term_table();
    run_options options;
#ifdef QMC_FUZZ_PLA
    options.input = input_format::pla;
    options.input_path = "f.pla";
    if (size % 2 == 1)
        options.form = form_choice::best;
#endif
    pipeline_scope scope;
    scope.input_contents = std::string_view(reinterpret_cast<const char*>(data), size);
    scope.stop_after = last_stage::checked_cover;
    try {
        run_pipeline(options, fast_stages(), scope);
        int lines = 0;
        format_terms(text, lines);
#ifdef QMC_FUZZ_PLA
        for (const output_format format :
             {output_format::pla, output_format::expr, output_format::verilog})
            format_result(format, chosen_terms(), variables);
#endif
#ifdef QMC_FUZZ_MINIMAL_COVER
        if (several_outputs) {
            // Several outputs take a path of their own, which runs and checks the minimal cover
            // when asked to.
            reset_term_table();
            options.cover = cover_method::minimal;
            run_pipeline(options, fast_stages(), scope);
        } else {
            pokrycie_minimalne();
            verify_result();
        }
#endif
    } catch (const run_error& error) {
        if (error.exit_status() != 1)
            std::abort(); // an internal error: the cover check failed
    }
    return 0;
}
