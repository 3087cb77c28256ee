#include "command_line.h"

#include <string_view>

#include "message_text.h"
#include "stream_names.h"

const char* const kUsage =
    "usage: qmc [OPTION]... [FILE]\n"
    "Minimises the function listed in FILE (default input.txt; - for standard input) and writes\n"
    "its terms to output.txt. The default cover is the classic method's table-order choice;\n"
    "--cover=minimal gives the fewest terms, with a proof of minimality or a lower bound.\n"
    "  --cover=greedy   essential implicants first, then larger implicants in table order "
    "(default)\n"
    "  --cover=minimal  the fewest terms (then the fewest literals) that can be found, proven\n"
    "                   minimal when the exact search finishes\n"
    "  --input=PATH     read the function from PATH instead of input.txt (- : standard input)\n"
    "  --output=PATH    write the result to PATH instead of output.txt (- : standard output,\n"
    "                   and the report then goes to standard error)\n"
    "  --input-format=minterms  one decimal minterm a line, x marking a don't-care\n"
    "  --input-format=pla       a Berkeley PLA of 1 to 64 outputs, as Espresso reads it\n"
    "                   (default: a PLA when the first line that is not blank or a # comment\n"
    "                   starts with '.', a minterm list otherwise)\n"
    "  --format=terms   three characters per variable, one product term a line (default)\n"
    "  --format=pla     a Berkeley PLA, as read by ABC and Espresso\n"
    "  --format=expr    one line per output: f = a'b' + a'c' + b'c\n"
    "  --format=verilog a Verilog module f with inputs a, b, ... and output y (or one per output)\n"
    "  --form=sop       each output as a sum of products (default)\n"
    "  --form=pos       each output as a product of sums, from its complement's cover\n"
    "  --form=best      each output in the form that needs fewer terms (sop on a tie)\n"
    "  -q, --quiet      print no report (faults still go to standard error)\n"
    "  --no-pause       do not wait for a key press at the end\n"
    "  -h, --help       print this text\n"
    "  --version        print the name and version\n"
    "An option's value may also follow as the next argument (--output f.v).\n";

namespace {

bool takes_value(std::string_view name)
{
    return name == "--input" || name == "--output" || name == "--cover" ||
           name == "--input-format" || name == "--format" || name == "--form";
}

[[noreturn]] void reject(std::string_view argument)
{
    throw usage_error("unknown argument " + quoted(argument));
}

// Sets the option `name`, one that takes_value(), from `value`.
void set_value(run_options& options, std::string_view name, std::string_view value)
{
    auto bad_value = [&](const char* choices) {
        throw usage_error(std::string(name) + ": unknown value " + quoted(value) + " (" + choices +
                          ")");
    };
    if (name == "--input" || name == "--output") {
        if (value.empty())
            throw usage_error(std::string(name) + " needs a file name");
        (name == "--input" ? options.input_path : options.output_path) = value;
    } else if (name == "--cover") {
        if (value == "greedy")
            options.cover = cover_method::greedy;
        else if (value == "minimal")
            options.cover = cover_method::minimal;
        else
            bad_value("greedy or minimal");
    } else if (name == "--input-format") {
        options.input_format_given = true;
        if (value == "minterms")
            options.input = input_format::minterms;
        else if (value == "pla")
            options.input = input_format::pla;
        else
            bad_value("minterms or pla");
    } else if (name == "--format") {
        if (value == "terms")
            options.output = output_format::terms;
        else if (value == "pla")
            options.output = output_format::pla;
        else if (value == "expr")
            options.output = output_format::expr;
        else if (value == "verilog")
            options.output = output_format::verilog;
        else
            bad_value("terms, pla, expr or verilog");
    } else if (name == "--form") {
        if (value == "sop")
            options.form = form_choice::sop;
        else if (value == "pos")
            options.form = form_choice::pos;
        else if (value == "best")
            options.form = form_choice::best;
        else
            bad_value("sop, pos or best");
    }
}

// Sets the option `argument` that takes no value; returns false when there is none such.
bool set_flag(run_options& options, std::string_view argument)
{
    if (argument == "--no-pause")
        options.pause = false;
    else if (argument == "-q" || argument == "--quiet")
        options.quiet = true;
    else if (argument == "-h" || argument == "--help")
        options.help = true;
    else if (argument == "--version")
        options.version = true;
    else
        return false;
    return true;
}

} // namespace

run_options parse_command_line(int argc, const char* const* argv)
{
    run_options options;
    bool file_given = false;
    bool options_ended = false;
    auto take_file = [&](std::string_view name) {
        if (name.empty())
            reject(name);
        if (file_given)
            throw usage_error("more than one input file: " + quoted(options.input_path) + " and " +
                              quoted(name));
        options.input_path = name;
        file_given = true;
    };
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (options_ended || argument == kStandardStreamName || argument.empty() ||
            argument[0] != '-') {
            take_file(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (set_flag(options, argument))
            continue;
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        if (!takes_value(name))
            reject(argument);
        if (equals != std::string_view::npos)
            set_value(options, name, argument.substr(equals + 1));
        else if (k + 1 < argc)
            set_value(options, name, argv[++k]);
        else
            throw usage_error(std::string(name) + " needs a value");
    }
    return options;
}
