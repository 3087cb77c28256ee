// Text from the input as it appears in a message: printable ASCII as itself, anything else
// escaped, so that the message stays one readable line and no control byte reaches a terminal.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

inline std::string shown(unsigned char c)
{
    switch (c) {
    case '\0':
        return "\\0";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7f)
        return std::string(1, static_cast<char>(c));
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    return hex;
}

// `text` in double quotes, each byte as shown() shows it.
inline std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text)
        result += shown(static_cast<unsigned char>(c));
    return result + "\"";
}
