// The command line: read only when arguments are given; without any, the run is the default one.
#pragma once

#include <stdexcept>
#include <string>

#include "output_formats.h"

enum class cover_method { greedy, minimal };
enum class input_format { minterms, pla };
// The form of each output: a sum of products, a product of sums, or whichever needs fewer terms.
enum class form_choice { sop, pos, best };

struct run_options {
    cover_method cover = cover_method::greedy;
    bool pause = true;
    bool quiet = false; // no report; faults still go to standard error
    bool help = false;
    bool version = false;
    std::string input_path = "input.txt";
    std::string output_path = "output.txt";
    input_format input = input_format::minterms;
    bool input_format_given = false; // without --input-format, the file's first line tells
    output_format output = output_format::terms;
    form_choice form = form_choice::sop;
};

// A command line that cannot be read; the message names the offending argument.
class usage_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options and at most one file name, in any order, as GNU tools read them: an option's value
// follows `=` or comes as the next argument, `--` ends the options, and an option given twice
// counts as given last.
run_options parse_command_line(int argc, const char* const* argv);

// The usage text printed by --help and after a usage error.
extern const char* const kUsage;
