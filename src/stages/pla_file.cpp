#include "pla_file.h"

#include <cstdint>

#include "input_file.h"
#include "listed_function.h"
#include "pla_input.h"
#include "stream_names.h"
#include "term.h"

namespace {

// A function within the classic table's lines goes through the minterm reader as its expanded
// minterm list, which fills the grid; a larger one goes straight into the listed sets, without
// input rows, whose text and rows would cost more than all the rest of the run. The variables are
// the PLA's inputs even where the largest listed minterm needs fewer.
void load_expanded(const pla_function& function, const std::string& name)
{
    std::int32_t listed = 0;
    std::int32_t dont_cares = 0;
    for (std::size_t w = 0; w < function.on.size(); ++w) {
        const std::uint64_t listed_word = function.on[w] | function.dont_care[w];
        const std::uint64_t dont_care_word = function.dont_care[w] & ~function.on[w];
        // Each half of a word counted alone: the bit count takes 32 bits.
        listed += cube::bit_count(static_cast<std::uint32_t>(listed_word)) +
                  cube::bit_count(static_cast<std::uint32_t>(listed_word >> 32));
        dont_cares += cube::bit_count(static_cast<std::uint32_t>(dont_care_word)) +
                      cube::bit_count(static_cast<std::uint32_t>(dont_care_word >> 32));
    }
    if (listed <= kMaxInputLines) {
        const std::string list = minterm_list(function);
        load_input(list.data(), list.size(), name);
        variables = function.inputs;
        return;
    }
    variables = function.inputs;
    listed_without_rows = listed;
    dont_cares_without_rows = dont_cares;
    for (std::size_t w = 0; w < minterm_words(); ++w) {
        listed_minterms[w] = function.on[w] | function.dont_care[w];
        care_minterms[w] = function.on[w];
    }
}

} // namespace

void load_pla(const char* data, std::size_t size, const std::string& name)
{
    pla_reader reader(name);
    reader.feed(data, size);
    load_expanded(reader.finish(), name);
}

void wczytywanie_pla(const std::string& path)
{
    pla_reader reader(input_shown(path));
    feeding_sink sink(reader);
    read_input_file(path, sink);
    load_expanded(reader.finish(), input_shown(path));
    print_input_lines();
}
