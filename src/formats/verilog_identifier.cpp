#include "verilog_identifier.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace {

// The reserved words of IEEE 1364-2005, in alphabetical order: none can name a port unescaped.
const char* const kKeywords[] = {"always",
                                 "and",
                                 "assign",
                                 "automatic",
                                 "begin",
                                 "buf",
                                 "bufif0",
                                 "bufif1",
                                 "case",
                                 "casex",
                                 "casez",
                                 "cell",
                                 "cmos",
                                 "config",
                                 "deassign",
                                 "default",
                                 "defparam",
                                 "design",
                                 "disable",
                                 "edge",
                                 "else",
                                 "end",
                                 "endcase",
                                 "endconfig",
                                 "endfunction",
                                 "endgenerate",
                                 "endmodule",
                                 "endprimitive",
                                 "endspecify",
                                 "endtable",
                                 "endtask",
                                 "event",
                                 "for",
                                 "force",
                                 "forever",
                                 "fork",
                                 "function",
                                 "generate",
                                 "genvar",
                                 "highz0",
                                 "highz1",
                                 "if",
                                 "ifnone",
                                 "incdir",
                                 "include",
                                 "initial",
                                 "inout",
                                 "input",
                                 "instance",
                                 "integer",
                                 "join",
                                 "large",
                                 "liblist",
                                 "library",
                                 "localparam",
                                 "macromodule",
                                 "medium",
                                 "module",
                                 "nand",
                                 "negedge",
                                 "nmos",
                                 "nor",
                                 "noshowcancelled",
                                 "not",
                                 "notif0",
                                 "notif1",
                                 "or",
                                 "output",
                                 "parameter",
                                 "pmos",
                                 "posedge",
                                 "primitive",
                                 "pull0",
                                 "pull1",
                                 "pulldown",
                                 "pullup",
                                 "pulsestyle_ondetect",
                                 "pulsestyle_onevent",
                                 "rcmos",
                                 "real",
                                 "realtime",
                                 "reg",
                                 "release",
                                 "repeat",
                                 "rnmos",
                                 "rpmos",
                                 "rtran",
                                 "rtranif0",
                                 "rtranif1",
                                 "scalared",
                                 "showcancelled",
                                 "signed",
                                 "small",
                                 "specify",
                                 "specparam",
                                 "strong0",
                                 "strong1",
                                 "supply0",
                                 "supply1",
                                 "table",
                                 "task",
                                 "time",
                                 "tran",
                                 "tranif0",
                                 "tranif1",
                                 "tri",
                                 "tri0",
                                 "tri1",
                                 "triand",
                                 "trior",
                                 "trireg",
                                 "unsigned",
                                 "use",
                                 "uwire",
                                 "vectored",
                                 "wait",
                                 "wand",
                                 "weak0",
                                 "weak1",
                                 "while",
                                 "wire",
                                 "wor",
                                 "xnor",
                                 "xor"};

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A simple identifier: a letter or `_`, then letters, digits, `_` and `$`.
bool is_simple_identifier(const std::string& name)
{
    if (name.empty() || !is_letter(name[0]))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return is_letter(c) || is_digit(c) || c == '$'; });
}

} // namespace

std::string verilog_identifier(const std::string& name)
{
    assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords),
                          [](const char* a, const char* b) { return std::string(a) < b; }));
    const bool keyword = std::binary_search(
        std::begin(kKeywords), std::end(kKeywords), name,
        [](const auto& a, const auto& b) { return std::string(a) < std::string(b); });
    if (is_simple_identifier(name) && !keyword)
        return name;
    return "\\" + name + " ";
}
