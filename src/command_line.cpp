#include "command_line.h"

const char* const kUsage =
    "usage: qmc [--cover=greedy|--cover=minimal] [--no-pause] [--help]\n"
    "Minimises the function listed in input.txt and writes its terms to output.txt.\n"
    "  --cover=greedy   essential implicants first, then larger implicants in table order (default)\n"
    "  --cover=minimal  the fewest terms (then the fewest literals) that can be found, proven\n"
    "                   minimal when the exact search finishes\n"
    "  --no-pause       do not wait for a key press at the end\n"
    "  --help           print this text\n";

run_options parse_command_line(int argc, const char* const* argv)
{
    run_options options;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--cover=greedy")
            options.cover = cover_method::greedy;
        else if (argument == "--cover=minimal")
            options.cover = cover_method::minimal;
        else if (argument == "--no-pause")
            options.pause = false;
        else if (argument == "--help")
            options.help = true;
        else
            throw usage_error("unknown argument \"" + argument + "\"");
    }
    return options;
}
