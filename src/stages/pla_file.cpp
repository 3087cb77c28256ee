#include "pla_file.h"

#include <cassert>

#include "input_file.h"
#include "pla_input.h"
#include "stream_names.h"
#include "term.h"

namespace {

// The expanded minterm list goes through the minterm reader, which fills the grid; the variables
// are the PLA's inputs even where the largest listed minterm needs fewer.
void load_expanded(pla_reader& reader, const std::string& name)
{
    const std::string minterm_list = reader.finish();
    load_input(minterm_list.data(), minterm_list.size(), name);
    assert(minterms <= kMaxInputLines);
    variables = reader.inputs();
}

} // namespace

void load_pla(const char* data, std::size_t size, const std::string& name)
{
    pla_reader reader(name, kMaxInputLines);
    reader.feed(data, size);
    load_expanded(reader, name);
}

void wczytywanie_pla(const std::string& path)
{
    pla_reader reader(input_shown(path), kMaxInputLines);
    feeding_sink sink(reader);
    read_input_file(path, sink);
    load_expanded(reader, input_shown(path));
    print_input_lines();
}
