// The names a PLA gives its inputs and its outputs, which the output formats carry on.
#pragma once

#include <string>
#include <vector>

// The inputs' names (`.ilb`, the most significant variable first) and the outputs' (`.ob`, the
// first output first); each empty when the file gives none, and the writers then use a, b, ...
// and their own output names. A name is a word of printable ASCII without blanks; no two are the
// same.
struct function_names {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};
