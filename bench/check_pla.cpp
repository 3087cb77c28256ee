// Checks a minimiser's PLA against the PLA it was given, output by output, with the project's own
// reader: every ON-set minterm covered and every covered minterm in the ON-set or the don't-cares.
// An output the result marks as complemented (a `#.phase` comment line with 0 for it, as Espresso
// -epos and qmc --form=pos write it) is checked as the complement's cover: the OFF-set covered and
// nothing of the ON-set. Prints "ok" or the first wrong output and minterm; exit 1 when wrong.
//   qmc_check_pla GIVEN.pla RESULT.pla
#include <bit>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "pla_input.h"
#include "run_error.h"

namespace {

std::string contents_of(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw run_error(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pla_function read(const char* path, const std::string& text)
{
    pla_reader reader(path);
    reader.feed(text.data(), text.size());
    return reader.finish();
}

// The digits of the `#.phase` comment line, or "" when there is none.
std::string phases_of(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("#.phase ", 0) == 0)
            return line.substr(8, line.find_last_not_of(" \r") - 7);
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: qmc_check_pla GIVEN.pla RESULT.pla\n";
        return 2;
    }
    try {
        const pla_function given = read(argv[1], contents_of(argv[1]));
        const std::string result_text = contents_of(argv[2]);
        const pla_function result = read(argv[2], result_text);
        const std::string phases = phases_of(result_text);
        if (given.inputs != result.inputs || given.outputs != result.outputs) {
            std::cout << "the result has other inputs or outputs\n";
            return 1;
        }
        const std::size_t words = given.words();
        for (int o = 0; o < given.outputs; ++o) {
            const bool complemented = o < static_cast<int>(phases.size()) && phases[o] == '0';
            for (std::size_t w = 0; w < words; ++w) {
                const std::size_t at = static_cast<std::size_t>(o) * words + w;
                const std::uint64_t on = given.on[at];
                const std::uint64_t off =
                    ~(on | given.dont_care[at]) & minterms_in_word(w, given.inputs);
                const std::uint64_t covered = result.on[at] | result.dont_care[at];
                const std::uint64_t must = complemented ? off : on;
                const std::uint64_t must_not = complemented ? on : off;
                const std::uint64_t wrong = (must & ~covered) | (must_not & covered);
                if (wrong != 0) {
                    std::cout << "output " << o + 1 << ": minterm "
                              << w * 64 + static_cast<std::size_t>(std::countr_zero(wrong))
                              << ((must & ~covered) != 0 ? " not covered" : " covered wrongly")
                              << (complemented ? " (complemented output)" : "") << "\n";
                    return 1;
                }
            }
        }
        std::cout << "ok\n";
        return 0;
    } catch (const run_error& error) {
        std::cout << error.what() << "\n";
        return 1;
    }
}
