// Reading a PLA file into the input grid, as its expanded minterm list.
#pragma once

#include <cstddef>
#include <string>

// Parses complete PLA file contents into the input grid, as load_input does with a minterm list,
// and sets `variables` to the PLA's input count (no console output); for tests and in-process runs.
// A PLA of more minterms than the classic table takes lines is read without input rows, into the
// listed sets (listed_function.h) and `listed_without_rows`.
void load_pla(const char* data, std::size_t size, const std::string& name);

// Reads the PLA file `path` into the grid and prints the number of minterm lines.
void wczytywanie_pla(const std::string& path);
