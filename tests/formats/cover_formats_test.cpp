// The writers of covers of several outputs and in product-of-sums form, text for text; and, for
// one output in sum-of-products form, their agreement with format_result and with output.txt.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "in_process_run.h"
#include "output_file.h"
#include "output_formats.h"
#include "platform.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

constexpr output_form kSop = output_form::sum_of_products;
constexpr output_form kPos = output_form::product_of_sums;

// A term over the variables of `literals`, the most significant first: 0, 1 or - each.
multi_term term(std::string_view literals, std::uint64_t outputs)
{
    cube product{0, 0};
    for (std::size_t k = 0; k < literals.size(); ++k) {
        const auto bit = static_cast<std::uint16_t>(1u << (literals.size() - 1 - k));
        if (literals[k] == '-')
            product.dash |= bit;
        else if (literals[k] == '1')
            product.val |= bit;
    }
    return {product, outputs};
}

struct cover_case {
    const char* what;
    multi_output_cover cover;
    function_names names;
    std::string terms;
    std::string pla;
    std::string expr;
    std::string verilog;
};

void PrintTo(const cover_case& c, std::ostream* out) { *out << c.what; }

class CoverFormats : public ::testing::TestWithParam<cover_case> {};

TEST_P(CoverFormats, WriteTheNotationOfEachFormat)
{
    const cover_case& c = GetParam();
    EXPECT_EQ(format_cover(output_format::terms, c.cover, c.names), c.terms);
    EXPECT_EQ(format_cover(output_format::pla, c.cover, c.names), c.pla);
    EXPECT_EQ(format_cover(output_format::expr, c.cover, c.names), c.expr);
    EXPECT_EQ(format_cover(output_format::verilog, c.cover, c.names), c.verilog);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoverFormats,
    ::testing::Values(
        cover_case{"two outputs sharing a product",
                   {3, 2, {term("01-", 0b01), term("1-1", 0b11), term("--0", 0b10)}, {kSop, kSop}},
                   {},
                   " a' b     : f0\n a     c  : f0 f1\n       c' : f1\n",
                   ".i 3\n.o 2\n.ilb a b c\n.ob f0 f1\n.p 3\n01- 10\n1-1 11\n--0 01\n.e\n",
                   "f0 = a'b + ac\nf1 = ac + c'\n",
                   "module f(input a, input b, input c, output f0, output f1);\n"
                   "  assign f0 = (~a & b)\n            | (a & c);\n"
                   "  assign f1 = (a & c)\n            | ~c;\nendmodule\n"},
        // The complement a'b + ac' is the function (a + b')(a' + c).
        cover_case{"one product-of-sums output",
                   {3, 1, {term("01-", 1), term("1-0", 1)}, {kPos}},
                   {},
                   "( a  b'    )\n( a'    c  )\n",
                   ".i 3\n.o 1\n.ilb a b c\n.ob f\n#.phase 0\n.p 2\n01- 1\n1-0 1\n.e\n",
                   "f = (a + b')(a' + c)\n",
                   "module f(input a, input b, input c, output y);\n"
                   "  assign y = (a | ~b)\n           & (~a | c);\nendmodule\n"},
        // A sum of one literal stands bare; a product of the complement serves one form only.
        cover_case{
            "mixed forms",
            {3,
             3,
             {term("1--", 0b101), term("-10", 0b010), term("0--", 0b010), term("-01", 0b100)},
             {kSop, kPos, kSop}},
            {},
            " a        : f0 f2\n(    b' c  ) : f1\n( a        ) : f1\n    b' c  : f2\n",
            ".i 3\n.o 3\n.ilb a b c\n.ob f0 f1 f2\n#.phase 101\n.p 4\n"
            "1-- 101\n-10 010\n0-- 010\n-01 001\n.e\n",
            "f0 = a\nf1 = (b' + c)a\nf2 = a + b'c\n",
            "module f(input a, input b, input c, output f0, output f1, output f2);\n"
            "  assign f0 = a;\n  assign f1 = (~b | c)\n            & a;\n"
            "  assign f2 = a\n            | (~b & c);\nendmodule\n"},
        // No term: 0 and 1; a term without literals: 1 as a product, 0 as a sum.
        cover_case{
            "constants",
            {2, 4, {term("--", 0b0010), term("--", 0b1000)}, {kSop, kSop, kPos, kPos}},
            {},
            "       : f1\n(       ) : f3\n",
            ".i 2\n.o 4\n.ilb a b\n.ob f0 f1 f2 f3\n#.phase 1100\n.p 2\n-- 0100\n-- 0001\n.e\n",
            "f0 = 0\nf1 = 1\nf2 = 1\nf3 = 0\n",
            "module f(input a, input b, output f0, output f1, output f2, output f3);\n"
            "  assign f0 = 1'b0;\n  assign f1 = 1'b1;\n  assign f2 = 1'b1;\n"
            "  assign f3 = 1'b0;\nendmodule\n"},
        cover_case{"no term at all",
                   {2, 2, {}, {kSop, kPos}},
                   {},
                   "",
                   ".i 2\n.o 2\n.ilb a b\n.ob f0 f1\n#.phase 10\n.p 1\n-- 00\n.e\n",
                   "f0 = 0\nf1 = 1\n",
                   "module f(input a, input b, output f0, output f1);\n"
                   "  assign f0 = 1'b0;\n  assign f1 = 1'b1;\nendmodule\n"},
        cover_case{"no variables",
                   {0, 2, {term("", 0b01), term("", 0b10)}, {kSop, kPos}},
                   {},
                   " : f0\n( ) : f1\n",
                   ".i 1\n.o 2\n.ilb a\n.ob f0 f1\n#.phase 10\n.p 2\n- 10\n- 01\n.e\n",
                   "f0 = 1\nf1 = 0\n",
                   "module f(output f0, output f1);\n  assign f0 = 1'b1;\n  assign f1 = 1'b0;\n"
                   "endmodule\n"},
        cover_case{"no variables, one product-of-sums output without sums",
                   {0, 1, {}, {kPos}},
                   {},
                   "",
                   ".i 1\n.o 1\n.ilb a\n.ob f\n#.phase 0\n.p 1\n- 0\n.e\n",
                   "f = 1\n",
                   "module f(output y);\n  assign y = 1'b1;\nendmodule\n"},
        // Long names: bare sums spaced, sums joined by ` + `; output.txt keeps its letters.
        cover_case{"names given",
                   {3,
                    2,
                    {term("0--", 0b01), term("-1-", 0b01), term("-01", 0b01), term("11-", 0b10)},
                    {kPos, kSop}},
                   {{"a1", "b0", "c"}, {"sum", "carry"}},
                   "( a        ) : sum\n(    b'    ) : sum\n(    b  c' ) : sum\n"
                   " a  b     : carry\n",
                   ".i 3\n.o 2\n.ilb a1 b0 c\n.ob sum carry\n#.phase 01\n.p 4\n"
                   "0-- 10\n-1- 10\n-01 10\n11- 01\n.e\n",
                   "sum = a1 b0'(b0 + c')\ncarry = a1 b0\n",
                   "module f(input a1, input b0, input c, output sum, output carry);\n"
                   "  assign sum = a1\n             & ~b0\n             & (b0 | ~c);\n"
                   "  assign carry = (a1 & b0);\nendmodule\n"},
        // The default f0 is an input's name, so the output is f01; inputs escaped in Verilog.
        cover_case{"inputs named like a default output or escaped",
                   {3, 2, {term("1-0", 0b01), term("-1-", 0b10)}, {kSop, kSop}},
                   {{"f0", "input", "b[0]"}, {}},
                   " a     c' : f01\n    b     : f1\n",
                   ".i 3\n.o 2\n.ilb f0 input b[0]\n.ob f01 f1\n.p 2\n1-0 10\n-1- 01\n.e\n",
                   "f01 = f0 b[0]'\nf1 = input\n",
                   "module f(input f0, input \\input , input \\b[0] , output f01, output f1);\n"
                   "  assign f01 = (f0 & ~\\b[0] );\n  assign f1 = \\input ;\nendmodule\n"},
        cover_case{"outputs named with escapes",
                   {2, 2, {term("1-", 0b01), term("-1", 0b10)}, {kPos, kSop}},
                   {{}, {"3y", "wire"}},
                   "( a'    ) : 3y\n    b  : wire\n",
                   ".i 2\n.o 2\n.ilb a b\n.ob 3y wire\n#.phase 01\n.p 2\n1- 10\n-1 01\n.e\n",
                   "3y = a'\nwire = b\n",
                   "module f(input a, input b, output \\3y , output \\wire );\n"
                   "  assign \\3y  = ~a;\n  assign \\wire  = b;\nendmodule\n"}));

TEST(CoverFormats, TermsEndTheirLinesAsAsked)
{
    const multi_output_cover cover{2, 2, {term("1-", 0b01), term("-0", 0b10)}, {kSop, kPos}};
    EXPECT_EQ(format_cover(output_format::terms, cover, {}, "\r\n"),
              " a     : f0\r\n(    b  ) : f1\r\n");
    EXPECT_EQ(format_cover(output_format::pla, cover, {}, "\r\n"),
              format_cover(output_format::pla, cover, {}));
}

// Every output of more than 256 terms gets a vector of its own, named apart from the inputs.
TEST(CoverFormats, VerilogOfMoreThan256TermsGoesThroughAVectorPerOutput)
{
    multi_output_cover cover{10, 3, {}, {kSop, kPos, kSop}};
    for (std::uint16_t m = 0; m < 1024; ++m)
        if (std::popcount(m) % 2 == 1) {
            cover.terms.push_back({cube{0, m}, 0b101});
            cover.terms.push_back({cube{0, m}, 0b010});
        }
    function_names names{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "sums"}, {}};
    const std::string verilog = format_cover(output_format::verilog, cover, names);
    std::istringstream lines(verilog);
    std::string outline; // the module less the assignments of the vectors' elements
    int elements = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("] = ") != std::string::npos)
            ++elements;
        else
            outline += line + "\n";
    }
    EXPECT_EQ(outline, "module f(input a, input b, input c, input d, input e, input f, input g, "
                       "input h, input i, input sums, output f0, output f1, output f2);\n"
                       "  wire [511:0] products;\n  assign f0 = |products;\n"
                       "  wire [511:0] sums1;\n  assign f1 = &sums1;\n"
                       "  wire [511:0] products1;\n  assign f2 = |products1;\nendmodule\n");
    EXPECT_EQ(elements, 3 * 512);
    for (const char* element :
         {"\n  assign products[0] = (~a & ~b & ~c & ~d & ~e & ~f & ~g & ~h & ~i & sums);\n",
          "\n  assign sums1[511] = (~a | ~b | ~c | ~d | ~e | ~f | ~g | ~h | ~i | sums);\n"})
        EXPECT_NE(verilog.find(element), std::string::npos) << element;
}

// The inputs' names tried against format_result: none; ones that push the unnamed output of the
// PLA and of the Verilog module to y1; those and an output's name.
std::vector<function_names> name_sets(int variables)
{
    std::vector<std::string> inputs;
    for (int k = 0; k < variables; ++k)
        inputs.push_back(k == 0 ? "f" : k == 1 ? "y" : "in" + std::to_string(k));
    return {{}, {inputs, {}}, {inputs, {"g"}}};
}

class OneSumOfProducts : public term_table_param_test<std::string> {};

// One output in sum-of-products form: format_cover writes what format_result writes, and in the
// terms notation the bytes output.txt receives, with the platform's line break.
TEST_P(OneSumOfProducts, IsWrittenAsFormatResultAndOutputTxtWriteIt)
{
    run_stages(GetParam());
    const std::vector<cube> chosen = chosen_terms();
    multi_output_cover cover{variables, 1, {}, {kSop}};
    for (const cube& t : chosen)
        cover.terms.push_back({t, 1});
    for (const function_names& names : name_sets(variables))
        for (const output_format format :
             {output_format::pla, output_format::expr, output_format::verilog})
            EXPECT_EQ(format_cover(format, cover, names),
                      format_result(format, chosen, variables, names))
                << static_cast<int>(format) << " " << ::testing::PrintToString(names.inputs);
    static char text[kMaxOutputBytes];
    int lines = 0;
    const std::size_t size = format_terms(text, lines);
    EXPECT_EQ(format_cover(output_format::terms, cover, {}, platform::kLineBreak),
              std::string(text, size));
    EXPECT_EQ(static_cast<std::size_t>(lines), chosen.size());
}

INSTANTIATE_TEST_SUITE_P(Inputs, OneSumOfProducts,
                         ::testing::Values("", "0\n", "x3\n", "0\n1\n2\n3\n", "4\n5\n6\nx7\n",
                                           "0\n1\n2\n5\n6\n7\n", random_input(7, 5, 0.5, 0.1),
                                           random_input(8, 8, 0.4, 0.2), parity_input(9),
                                           parity_input(10)));

} // namespace
