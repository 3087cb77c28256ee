// The run of the stages in their fixed order, from reading the input to writing the output, with
// the merging, essential and greedy cover stages taken from a table so that the straightforward
// reference versions can stand in for the fast ones.
#pragma once

#include <optional>
#include <string_view>

#include "command_line.h"

// The stages that have a fast and a straightforward version.
struct stage_table {
    void (*merge)();           // sklejanie
    void (*mark_essentials)(); // essential
    void (*default_cover)();   // pokrycie
};

// The program's own stages.
stage_table fast_stages();

// How far a run goes: the merged table, the cover chosen, the cover checked, or the output written.
enum class last_stage { merging, cover, checked_cover, output };

// What an in-process run changes in the program's run.
struct pipeline_scope {
    // The bytes of the input, read in place of the file `input_path` (which still names it in
    // messages).
    std::optional<std::string_view> input_contents;
    last_stage stop_after = last_stage::output;
};

// Runs the stages on the term table as `options` and `scope` say, printing the report. The table
// must be in its start-of-run state. Throws what a stage throws.
void run_pipeline(const run_options& options, const stage_table& stages,
                  const pipeline_scope& scope = {});
