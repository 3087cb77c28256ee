#include "command_line.h"

#include <string_view>

const char* const kUsage =
    "usage: qmc [--cover=greedy|--cover=minimal] [--input=PATH] [--output=PATH]\n"
    "           [--input-format=minterms|pla] [--format=terms|pla|expr|verilog] [--no-pause] "
    "[-h|--help]\n"
    "Minimises the function listed in input.txt and writes its terms to output.txt.\n"
    "  --cover=greedy   essential implicants first, then larger implicants in table order "
    "(default)\n"
    "  --cover=minimal  the fewest terms (then the fewest literals) that can be found, proven\n"
    "                   minimal when the exact search finishes\n"
    "  --input=PATH     read the function from PATH instead of input.txt\n"
    "  --output=PATH    write the result to PATH instead of output.txt\n"
    "  --input-format=minterms  one decimal minterm a line, x marking a don't-care (default)\n"
    "  --input-format=pla       a single-output Berkeley PLA (types f, fd, fr)\n"
    "  --format=terms   three characters per variable, one product term a line (default)\n"
    "  --format=pla     a single-output Berkeley PLA, as read by ABC and Espresso\n"
    "  --format=expr    one line: f = a'b' + a'c' + b'c\n"
    "  --format=verilog a Verilog module f with inputs a, b, ... and output y\n"
    "  --no-pause       do not wait for a key press at the end\n"
    "  -h, --help       print this text\n";

namespace {

// The value of `argument` when it is `name` followed by "=" and a non-empty value.
bool value_of(std::string_view argument, std::string_view name, std::string_view& value)
{
    if (argument.size() <= name.size() + 1 || argument.substr(0, name.size()) != name ||
        argument[name.size()] != '=')
        return false;
    value = argument.substr(name.size() + 1);
    return true;
}

} // namespace

run_options parse_command_line(int argc, const char* const* argv)
{
    run_options options;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        std::string_view value;
        if (argument == "--cover=greedy")
            options.cover = cover_method::greedy;
        else if (argument == "--cover=minimal")
            options.cover = cover_method::minimal;
        else if (argument == "--no-pause")
            options.pause = false;
        else if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (value_of(argument, "--input", value))
            options.input_path = value;
        else if (value_of(argument, "--output", value))
            options.output_path = value;
        else if (argument == "--input-format=minterms")
            options.input = input_format::minterms;
        else if (argument == "--input-format=pla")
            options.input = input_format::pla;
        else if (argument == "--format=terms")
            options.output = output_format::terms;
        else if (argument == "--format=pla")
            options.output = output_format::pla;
        else if (argument == "--format=expr")
            options.output = output_format::expr;
        else if (argument == "--format=verilog")
            options.output = output_format::verilog;
        else
            throw usage_error("unknown argument \"" + argument + "\"");
    }
    return options;
}
