// Writing the chosen terms to the output file ("output.txt" unless another is named).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output_formats.h"
#include "run_error.h"
#include "term.h"

// Bytes of the longest possible output: one line of 3 characters per position plus a line break
// (at most two bytes) for every care minterm (a chosen row always covers a care minterm that no
// earlier one did), of which there are at most 2^16.
constexpr std::size_t kMaxOutputBytes = std::size_t{kMaxMinterm + 1} * (3 * kPositions + 2);

// Writes the rows with `in_cover` set, in table order, as product terms in letter notation into
// `text` (at least kMaxOutputBytes long), each line ending in the platform's line break; returns
// the number of bytes and sets `lines`.
std::size_t format_terms(char* text, int& lines);

// The rows with `in_cover` set, in table order.
std::vector<cube> chosen_terms();

// Replaces the file `name` with `size` bytes of `data` as platform::replace_file does (atomically
// where it can, keeping links and permissions); throws run_error "cannot write ..." on failure.
void replace_file(const char* name, const char* data, std::size_t size);

// Writes the result in `format` to `path` and prints the number of terms written. Needs a cover
// checked by verify_result(), so that a wrong cover never reaches a file.
void do_pliku(const std::string& path = "output.txt", output_format format = output_format::terms);
