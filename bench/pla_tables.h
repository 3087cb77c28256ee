// The truth tables of a PLA's outputs for the benchmarks: a small reader of the MCNC/Berkeley
// files' cube lines, type f or fd, each output's ON ∪ DC as one truth table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct pla_tables {
    int inputs = 0;
    int outputs = 0;
    // Output o's table at o * truth_table_words(inputs); the first input is the top position.
    std::vector<std::uint64_t> on_or_dc;
};

// Reads `.i`, `.o`, `.type` (f, fd, or fdr, whose files list every minterm) and the cube lines up
// to `.e`, skipping the other keywords, comments, blanks and `|`. An output character `1` or `4`
// (ON) or `-` or `2` (don't-care) puts the cube's minterms in that output's table; the minterms
// no such cube lists are OFF. Throws std::runtime_error naming the file on a
// line it cannot read.
pla_tables read_pla_tables(const std::string& path);
