/*
 * Compares the PLA, the expression and the Verilog module written for a list of minterms with the
 * text expected. run_stages takes the list and leaves its result in state outside the test, which
 * chosen_terms() and `variables` then read, so it has to run before a result is formatted. Two
 * parameterised suites compare whole texts, with default names and with given ones. The tests
 * after them look for fragments of texts too long to spell out, at sixteen variables and on both
 * sides of 256 products.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_run.h"
#include "output_file.h"
#include "output_formats.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

// The table's chosen rows in `format`; sets `terms` to their number.
std::string format_chosen(output_format format, int& terms)
{
    const std::vector<cube> chosen = chosen_terms();
    terms = static_cast<int>(chosen.size());
    return format_result(format, chosen, variables);
}

// `terms` counts the chosen rows, which is not always the PLA's .p: the constant 0 has no row
// chosen, yet its PLA says .p 1 and lists one row of dashes with output 0.
struct formatted {
    const char* input;
    int terms;
    std::string pla;
    std::string expr;
    std::string verilog;
};

// PrintToString quotes the list and escapes its line breaks, so a case takes one line in the
// test's messages.
void PrintTo(const formatted& c, std::ostream* out) { *out << ::testing::PrintToString(c.input); }

class Formats : public term_table_param_test<formatted> {};

TEST_P(Formats, WriteTheChosenTermsInTableOrder)
{
    const formatted& c = GetParam();
    run_stages(c.input);
    // No row count is -1, so a call that left `terms` unset fails the check after it. It is reset
    // before each format, as the previous call's correct count would hide that.
    int terms = -1;
    EXPECT_EQ(format_chosen(output_format::pla, terms), c.pla);
    EXPECT_EQ(terms, c.terms);
    terms = -1;
    EXPECT_EQ(format_chosen(output_format::expr, terms), c.expr);
    EXPECT_EQ(terms, c.terms);
    terms = -1;
    EXPECT_EQ(format_chosen(output_format::verilog, terms), c.verilog);
    EXPECT_EQ(terms, c.terms);
}

// The number of variables follows from the largest number listed, don't-cares included: 8 needs
// four, x3 two. The text holds the table's choice, which need not be a smallest cover: 0 1 2 5 6 7
// has the primes 00-, 0-0, -01, -10, 1-1 and 11-, and only the last, whose minterms 6 and 7 are
// also in -10 and 1-1, is not chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    ::testing::Values(
        formatted{"0\n1\n2\n5\n6\n7\n", 5,
                  ".i 3\n.o 1\n.ilb a b c\n.ob f\n.p 5\n00- 1\n0-0 1\n-01 1\n-10 1\n1-1 1\n.e\n",
                  "f = a'b' + a'c' + b'c + bc' + ac\n",
                  "module f(input a, input b, input c, output y);\n"
                  "  assign y = (~a & ~b)\n           | (~a & ~c)\n           | (~b & c)\n"
                  "           | (b & ~c)\n           | (a & c);\nendmodule\n"},
        // One literal, and a don't-care that widens the term.
        formatted{"4\n5\n6\nx7\n", 1, ".i 3\n.o 1\n.ilb a b c\n.ob f\n.p 1\n1-- 1\n.e\n", "f = a\n",
                  "module f(input a, input b, input c, output y);\n  assign y = a;\nendmodule\n"},
        formatted{"8\n", 1, ".i 4\n.o 1\n.ilb a b c d\n.ob f\n.p 1\n1000 1\n.e\n", "f = ab'c'd'\n",
                  "module f(input a, input b, input c, input d, output y);\n"
                  "  assign y = (a & ~b & ~c & ~d);\nendmodule\n"},
        // Constant 1 over two variables, constant 0 over two variables (only a don't-care listed).
        formatted{"0\n1\n2\n3\n", 1, ".i 2\n.o 1\n.ilb a b\n.ob f\n.p 1\n-- 1\n.e\n", "f = 1\n",
                  "module f(input a, input b, output y);\n  assign y = 1'b1;\nendmodule\n"},
        formatted{"x3\n", 0, ".i 2\n.o 1\n.ilb a b\n.ob f\n.p 1\n-- 0\n.e\n", "f = 0\n",
                  "module f(input a, input b, output y);\n  assign y = 1'b0;\nendmodule\n"},
        // No variables: the PLA gets one input that the function ignores.
        formatted{"0\n", 1, ".i 1\n.o 1\n.ilb a\n.ob f\n.p 1\n- 1\n.e\n", "f = 1\n",
                  "module f(output y);\n  assign y = 1'b1;\nendmodule\n"},
        formatted{"", 0, ".i 1\n.o 1\n.ilb a\n.ob f\n.p 1\n- 0\n.e\n", "f = 0\n",
                  "module f(output y);\n  assign y = 1'b0;\nendmodule\n"}));

struct named {
    const char* input;
    function_names names;
    std::string pla;
    std::string expr;
    std::string verilog;
};

void PrintTo(const named& c, std::ostream* out)
{
    *out << ::testing::PrintToString(c.names.inputs);
}

class NamedFormats : public term_table_param_test<named> {};

TEST_P(NamedFormats, WriteThePlaNames)
{
    const named& c = GetParam();
    run_stages(c.input);
    const std::vector<cube> chosen = chosen_terms();
    EXPECT_EQ(format_result(output_format::pla, chosen, variables, c.names), c.pla);
    EXPECT_EQ(format_result(output_format::expr, chosen, variables, c.names), c.expr);
    EXPECT_EQ(format_result(output_format::verilog, chosen, variables, c.names), c.verilog);
}

// Without an output name the PLA uses f and the Verilog y; where the inputs take both, as in the
// second case, each gets y1. There x2 serves to make the function one of two variables: 10 is not
// adjacent to 01, so the term stays 01.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedFormats,
    ::testing::Values(
        // Names longer than a letter: the literals of a product are spaced; the `|` of each
        // further product stays under the `=`.
        named{"0\n1\n2\n5\n",
              {{"a1", "b0", "c"}, {"sum"}},
              ".i 3\n.o 1\n.ilb a1 b0 c\n.ob sum\n.p 2\n0-0 1\n-01 1\n.e\n",
              "sum = a1' c' + b0' c\n",
              "module f(input a1, input b0, input c, output sum);\n"
              "  assign sum = (~a1 & ~c)\n             | (~b0 & c);\nendmodule\n"},
        // Single characters stay side by side; an output without a name avoids the inputs' names.
        named{"x2\n1\n",
              {{"f", "y"}, {}},
              ".i 2\n.o 1\n.ilb f y\n.ob y1\n.p 1\n01 1\n.e\n",
              "f = f'y\n",
              "module f(input f, input y, output y1);\n  assign y1 = (~f & y);\nendmodule\n"},
        // What is no Verilog identifier, keywords included, is escaped, a space ending it.
        named{"x4\n2\n3\n",
              {{"b[0]", "input", "x$1"}, {"3y"}},
              ".i 3\n.o 1\n.ilb b[0] input x$1\n.ob 3y\n.p 1\n01- 1\n.e\n",
              "3y = b[0]' input\n",
              "module f(input \\b[0] , input \\input , input x$1, output \\3y );\n"
              "  assign \\3y  = (~\\b[0]  & \\input );\nendmodule\n"},
        // Only the output named.
        named{"x0\n1\n",
              {{}, {"g"}},
              ".i 1\n.o 1\n.ilb a\n.ob g\n.p 1\n- 1\n.e\n",
              "g = 1\n",
              "module f(input a, output g);\n  assign g = 1'b1;\nendmodule\n"}));

using FormatLimits = term_table_test;

TEST_F(FormatLimits, SixteenVariablesNameAThroughP)
{
    // 32769 is 2^15 + 1, in binary a 1, fourteen 0s and a 1: a and p appear plain, b to o
    // complemented.
    run_stages("32769\n");
    int terms = 0;
    EXPECT_EQ(format_chosen(output_format::expr, terms), "f = ab'c'd'e'f'g'h'i'j'k'l'm'n'o'p\n");
    // The letter f is an input here, so the PLA's output is named y instead of the f that smaller
    // functions get.
    const std::string pla = format_chosen(output_format::pla, terms);
    EXPECT_NE(pla.find(".ilb a b c d e f g h i j k l m n o p\n.ob y\n"), std::string::npos) << pla;
    EXPECT_NE(pla.find("\n1000000000000001 1\n"), std::string::npos) << pla;
    const std::string verilog = format_chosen(output_format::verilog, terms);
    EXPECT_NE(verilog.find("input o, input p, output y"), std::string::npos) << verilog;
    EXPECT_NE(verilog.find(
                  "(a & ~b & ~c & ~d & ~e & ~f & ~g & ~h & ~i & ~j & ~k & ~l & ~m & ~n & ~o & p)"),
              std::string::npos)
        << verilog;
}

// Parity has no two adjacent minterms: 2^(n-1) products, 256 for 9 variables and 512 for 10.
TEST_F(FormatLimits, VerilogOfMoreThan256ProductsGoesThroughAVector)
{
    int terms = 0;
    // 256 products still go into one assignment. Minterm 1 comes first, with only i, the least
    // significant variable, set; the `|` on the line below shows that the next product continues
    // the same assignment.
    run_stages(parity_input(9));
    const std::string one_assign = format_chosen(output_format::verilog, terms);
    EXPECT_EQ(terms, 256);
    EXPECT_NE(
        one_assign.find("  assign y = (~a & ~b & ~c & ~d & ~e & ~f & ~g & ~h & i)\n           | "),
        std::string::npos)
        << one_assign.substr(0, 300);
    EXPECT_EQ(one_assign.find("products"), std::string::npos);

    // A second run in the same test replaces the first one's table: `terms` becomes 512, not a sum
    // of both.
    run_stages(parity_input(10));
    const std::string vector = format_chosen(output_format::verilog, terms);
    EXPECT_EQ(terms, 512);
    // The elements are numbered 0 to 511 in table order, with minterm 1 (only j set) at index 0.
    // The reduction `|products` at the end ORs them into the output.
    const std::string start =
        "module f(input a, input b, input c, input d, input e, input f, input g, "
        "input h, input i, input j, output y);\n  wire [511:0] products;\n"
        "  assign products[0] = (~a & ~b & ~c & ~d & ~e & ~f & ~g & ~h & ~i & j);\n";
    const std::string end = ");\n  assign y = |products;\nendmodule\n";
    EXPECT_EQ(vector.substr(0, start.size()), start);
    EXPECT_NE(vector.find("\n  assign products[511] = "), std::string::npos);
    EXPECT_EQ(vector.substr(vector.size() - end.size()), end);
}

} // namespace
