#include "pla_tables.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cube.h"
#include "multi_term.h"
#include "prime_implicants.h"

namespace {

// The cube of the input characters `in` (`0`, `1`, `-` or `2`), the first the top position.
cube input_cube(const std::string& in, const std::string& fault)
{
    cube c{0, 0};
    const auto top = static_cast<int>(in.size()) - 1;
    for (int i = 0; i <= top; ++i) {
        const auto bit = static_cast<std::uint16_t>(1u << (top - i));
        if (in[i] == '1')
            c.val |= bit;
        else if (in[i] == '-' || in[i] == '2')
            c.dash |= bit;
        else if (in[i] != '0')
            throw std::runtime_error(fault);
    }
    return c;
}

} // namespace

pla_tables read_pla_tables(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error(path + ": cannot be opened");
    pla_tables pla;
    pla.inputs = -1;
    std::string line;
    for (long number = 1; std::getline(file, line); ++number) {
        const std::string fault = path + ":" + std::to_string(number) + ": cannot be read";
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        if (keyword == ".e" || keyword == ".end")
            break;
        if (keyword == ".i" || keyword == ".o") {
            int count = 0;
            if (!(words >> count) || count < 0 || (keyword == ".i" && count > kPositions) ||
                (keyword == ".o" && (count < 1 || count > kMaxOutputs)))
                throw std::runtime_error(fault);
            (keyword == ".i" ? pla.inputs : pla.outputs) = count;
            continue;
        }
        if (keyword == ".type") {
            std::string type;
            if (!(words >> type) || (type != "f" && type != "fd" && type != "fdr"))
                throw std::runtime_error(path + ": only types f, fd and fdr are read");
            continue;
        }
        if (keyword[0] == '.')
            continue;
        if (pla.inputs < 0 || pla.outputs == 0)
            throw std::runtime_error(fault);
        const std::size_t words_per_table = truth_table_words(pla.inputs);
        pla.on_or_dc.resize(words_per_table * static_cast<std::size_t>(pla.outputs));
        std::string characters;
        for (const char ch : line)
            if (ch != ' ' && ch != '\t' && ch != '|' && ch != '\r')
                characters += ch;
        const auto inputs = static_cast<std::size_t>(pla.inputs);
        if (characters.size() != inputs + static_cast<std::size_t>(pla.outputs))
            throw std::runtime_error(fault);
        const cube c = input_cube(characters.substr(0, inputs), fault);
        for (int o = 0; o < pla.outputs; ++o) {
            const char out = characters[inputs + o];
            if (out != '1' && out != '4' && out != '-' && out != '2')
                continue;
            std::uint64_t* table = pla.on_or_dc.data() + o * words_per_table;
            c.for_each_word([&](std::uint32_t w, std::uint64_t bits) { table[w] |= bits; });
        }
    }
    if (pla.inputs < 0 || pla.outputs == 0)
        throw std::runtime_error(path + ": no .i or no .o");
    pla.on_or_dc.resize(truth_table_words(pla.inputs) * static_cast<std::size_t>(pla.outputs));
    return pla;
}
