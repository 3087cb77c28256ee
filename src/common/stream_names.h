// The file name that stands for a standard stream, as GNU tools read it: standard input as the
// input, standard output as the output; and how messages name those streams.
#pragma once

#include <string>

inline constexpr const char* kStandardStreamName = "-";
inline constexpr const char* kStandardInputShown = "(standard input)";
inline constexpr const char* kStandardOutputShown = "standard output";

// The input's name in messages.
inline std::string input_shown(const std::string& path)
{
    return path == kStandardStreamName ? kStandardInputShown : path;
}
