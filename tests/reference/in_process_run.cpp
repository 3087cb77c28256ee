#include "in_process_run.h"

#include "output_file.h"
#include "term.h"

std::string run_stages(const std::string& contents, const stage_table& stages,
                       std::string* partial_report)
{
    reset_term_table();
    captured_output report;
    pipeline_scope scope;
    scope.input_contents = contents;
    scope.stop_after = last_stage::cover;
    try {
        run_pipeline(run_options{}, stages, scope);
    } catch (...) {
        if (partial_report)
            *partial_report = report.text();
        throw;
    }
    return report.text();
}

std::string formatted_output()
{
    static char text[kMaxOutputBytes];
    int lines = 0;
    return std::string(text, format_terms(text, lines));
}
