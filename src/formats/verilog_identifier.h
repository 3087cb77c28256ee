// A name as a Verilog identifier.
#pragma once

#include <string>

// `name` (printable ASCII, no blanks) as Verilog writes it: as itself when it is a simple
// identifier and no keyword, otherwise as an escaped identifier, `\` and the name and a space.
std::string verilog_identifier(const std::string& name);
