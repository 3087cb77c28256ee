// The names the output formats give a function's inputs and outputs where the PLA gave none.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "function_names.h"

// The name of each position, from position 0 (the least significant) up: the PLA's names where
// it gave them, else letters, a for the most significant.
std::vector<std::string> position_names(const function_names& names, int variables);

// The first of `candidates` that `taken` does not hold, else the last followed by the first
// number from 1 that makes it one `taken` does not hold.
std::string unused_name(std::initializer_list<std::string> candidates,
                        const std::vector<std::string>& taken);

// The names of `outputs` outputs of a function whose inputs are `inputs`: the PLA's where it gave
// them; else `single` for one output (each format has its own), and f0, f1, ... for several, a
// name an input bears followed by the first number that makes it one no input and no other output
// bears.
std::vector<std::string> output_names(const function_names& names, int outputs,
                                      const std::vector<std::string>& inputs,
                                      const std::string& single);
