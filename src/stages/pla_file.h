// Reading the input file into the input grid: a PLA as its expanded minterm list, or a minterm
// list, either as told or as the file's first line shows.
#pragma once

#include <cstddef>
#include <string>

#include "function_names.h"

// How the input's format is known: told (a PLA, a minterm list) or found from the file. A file
// whose first line other than blanks and `#` comments starts with `.` is a PLA, any other a
// minterm list (which never holds a `.`).
enum class input_kind { pla, minterms, detected };

// The names the PLA read last gave its inputs and output; none after a minterm list.
extern function_names input_names;

// Parses complete file contents of the kind `kind` into the input grid, as load_input does with a
// minterm list; a PLA sets `variables` to its input count (no console output); for tests and
// in-process runs. A PLA of more minterms than the classic table takes lines is read without
// input rows, into the listed sets (listed_function.h) and `listed_without_rows`.
void load_function(const char* data, std::size_t size, const std::string& name, input_kind kind);

// Reads the file `path` (standard input for "-") of the kind `kind` into the grid, as
// load_function does, and prints the number of minterm lines.
void wczytywanie_funkcji(const std::string& path, input_kind kind);
