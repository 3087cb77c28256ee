#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"
#include "input_file.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

struct parsed_line {
    const char* contents;
    std::int32_t value;
    std::uint8_t dc;
};

void PrintTo(const parsed_line& line, std::ostream* out)
{
    *out << ::testing::PrintToString(line.contents);
}

class InputLines : public term_table_param_test<parsed_line> {};

TEST_P(InputLines, GiveMintermAndDontCareFlag)
{
    const parsed_line& line = GetParam();
    run_stages(line.contents);
    ASSERT_EQ(minterms, 1);
    EXPECT_EQ(tabela[0].value, line.value);
    EXPECT_EQ(tabela[0].dc, line.dc);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputLines,
                         ::testing::Values(parsed_line{"5\n", 5, 0}, parsed_line{"05\n", 5, 0},
                                           parsed_line{"00000005\n", 5, 0},
                                           parsed_line{"x9\n", 9, 1}, parsed_line{"9x\n", 9, 1},
                                           parsed_line{"1x2\n", 12, 1}, parsed_line{"xx5\n", 5, 1},
                                           parsed_line{"65535\n", 65535, 0},
                                           parsed_line{"0\n", 0, 0},
                                           parsed_line{"  12 \t\n", 12, 0},
                                           parsed_line{"\t7", 7, 0}, parsed_line{"7\r\n", 7, 0},
                                           parsed_line{"7\r", 7, 0}, parsed_line{"7 \r\n", 7, 0},
                                           parsed_line{"xxxxxxx1\n", 1, 1},
                                           parsed_line{"\xef\xbb\xbf"
                                                       "5\n",
                                                       5, 0},
                                           parsed_line{"\xef\xbb\xbf"
                                                       "x5",
                                                       5, 1}));

using InputFile = term_table_test;

TEST_F(InputFile, BlankLinesAreSkippedAndTheLastLineNeedsNoLineFeed)
{
    const std::string report = run_stages("\n3\r\n  \n\t\nx4\r\n\r\n7");
    ASSERT_EQ(minterms, 3);
    EXPECT_EQ(tabela[0].value, 3);
    EXPECT_EQ(tabela[1].value, 4);
    EXPECT_EQ(tabela[1].dc, 1);
    EXPECT_EQ(tabela[2].value, 7);
    EXPECT_EQ(report.substr(0, report.find("Sklejanie")),
              "Liczba lini w pliku wejsciowym 3\nLiczba DC 1\nLiczba zmiennych 3\n");
}

TEST_F(InputFile, DontCareCountCountsEveryMark)
{
    const std::string report = run_stages("xx5\n3\nx1\n");
    EXPECT_NE(report.find("Liczba DC 3\n"), std::string::npos) << report;
}

TEST_F(InputFile, VariablesIsTheLargestBitLengthDontCaresIncluded)
{
    struct {
        const char* contents;
        int variables;
    } cases[] = {{"0\n1\n2\n5\n6\n7\n", 3}, {"8\n", 4},      {"0\n", 0},        {"", 0},
                 {"1\n2\nx8\n", 4},         {"65535\n", 16}, {"32768\n0\n", 16}};
    for (const auto& c : cases) {
        run_stages(c.contents);
        EXPECT_EQ(variables, c.variables) << c.contents;
    }
}

TEST_F(InputFile, ReadsAnyNumberOfLines)
{
    std::string contents;
    for (int k = 0; k < 3 * kMaxInputLines + 5; ++k)
        contents += std::to_string(k % 7) + "\n";
    run_stages(contents);
    EXPECT_EQ(minterms, 3 * kMaxInputLines + 5);
    for (int r = 0; r < minterms; ++r)
        ASSERT_EQ(tabela[r].value, r % 7) << "row " << r;
    EXPECT_EQ(check_cover(contents, formatted_output()), "");
}

struct bad_input {
    std::string contents;
    const char* message;
};

void PrintTo(const bad_input& c, std::ostream* out)
{
    *out << ::testing::PrintToString(c.contents.substr(0, 40));
}

class BadInput : public term_table_param_test<bad_input> {};

TEST_P(BadInput, IsRejectedWithLineAndQuotedText)
{
    try {
        run_stages(GetParam().contents);
        FAIL() << "accepted";
    } catch (const run_error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        bad_input{"1\n\nX12\n", "input.txt:3: invalid character 'X' in \"X12\" (a don't-care is "
                                "marked with a lower-case x)"},
        bad_input{"1e2\n", "input.txt:1: invalid character 'e' in \"1e2\" (a line holds one "
                           "decimal minterm number, an x marks a don't-care)"},
        bad_input{"-1\n", "input.txt:1: invalid character '-' in \"-1\" (a line holds one decimal "
                          "minterm number, an x marks a don't-care)"},
        bad_input{"1 2\n", "input.txt:1: invalid character ' ' in \"1 2\" (a line holds one "
                           "decimal minterm number, an x marks a don't-care)"},
        bad_input{"1\t2\n", "input.txt:1: invalid character '\\t' in \"1\\t2\" (a line holds one "
                            "decimal minterm number, an x marks a don't-care)"},
        bad_input{"1\t \t2\n", "input.txt:1: invalid character '\\t' in \"1\\t \\t2\" (a line "
                               "holds one decimal minterm number, an x marks a don't-care)"},
        bad_input{std::string("\xff\xfe"
                              "5\0\n\0",
                              6),
                  "input.txt: the file is UTF-16 text; save it as plain text (ANSI or UTF-8)"},
        bad_input{std::string("\xfe\xff\0"
                              "5\0\n",
                              6),
                  "input.txt: the file is UTF-16 text; save it as plain text (ANSI or UTF-8)"},
        bad_input{"\xef\xbb"
                  "5\n",
                  "input.txt:1: invalid character '\\xef' in \"\\xef\\xbb"
                  "5\" (a line holds one decimal minterm number, an x marks a don't-care)"},
        bad_input{"5\n\xef\xbb\xbf"
                  "5\n",
                  "input.txt:2: invalid character '\\xef' in \"\\xef\\xbb\\xbf"
                  "5\" (a line holds one decimal minterm number, an x marks a don't-care)"},
        bad_input{"1\r2\n", "input.txt:1: invalid character '\\r' in \"1\\r2\" (a carriage return "
                            "belongs only at the end of a line)"},
        bad_input{"5\r\r\n", "input.txt:1: invalid character '\\r' in \"5\\r\" (a carriage return "
                             "belongs only at the end of a line)"},
        bad_input{std::string("4\n\0\n", 4),
                  "input.txt:2: invalid character '\\0' in \"\\0\" (a line holds one decimal "
                  "minterm number, an x marks a don't-care)"},
        bad_input{"\xc3\xa9\n", "input.txt:1: invalid character '\\xc3' in \"\\xc3\\xa9\" (a line "
                                "holds one decimal minterm number, an x marks a don't-care)"},
        bad_input{"x\n", "input.txt:1: line \"x\" holds no minterm number"},
        bad_input{"123456789\n",
                  "input.txt:1: line \"123456789\" has 9 characters; at most 8 are allowed"},
        bad_input{"123x\n12345x678\n",
                  "input.txt:2: line \"12345x678\" has 9 characters; at most 8 are allowed"},
        bad_input{std::string(10000, '7') + "\n",
                  "input.txt:1: line \"77777777777777777777777777777777...\" has 10000 characters; "
                  "at most 8 are allowed"},
        bad_input{"1" + std::string(3 << 20, 'x') + "\n",
                  "input.txt:1: line \"1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" has more than 1048576 "
                  "characters; at most 8 are allowed"},
        bad_input{"1" + std::string(3 << 20, ' ') + "2\n",
                  "input.txt:1: invalid character ' ' in \"1                               ...\" "
                  "(a line holds one decimal minterm number, an x marks a don't-care)"},
        bad_input{"65536\n", "input.txt:1: minterm 65536 is out of range 0..65535"},
        bad_input{"2\n99999999", "input.txt:2: minterm 99999999 is out of range 0..65535"}));

// Blanks after the number are trimmed however many there are, so they never make a line too long.
TEST_F(InputFile, AnyRunOfTrailingBlanksIsTrimmed)
{
    run_stages("5" + std::string(3 << 20, ' ') + "\n6" + std::string(3 << 20, '\t'));
    ASSERT_EQ(minterms, 2);
    EXPECT_EQ(tabela[0].value, 5);
    EXPECT_EQ(tabela[1].value, 6);
}

// The file's bytes may arrive one at a time, byte order marks included.
TEST_F(InputFile, ByteOrderMarksAreRecognisedAcrossChunks)
{
    const std::string utf8 = "\xef\xbb\xbf"
                             "12\n3";
    input_reader reader;
    for (char c : utf8)
        reader.feed(&c, 1);
    reader.finish();
    ASSERT_EQ(minterms, 2);
    input_reader utf16;
    utf16.feed("\xff", 1);
    EXPECT_THROW(utf16.feed("\xfe", 1), run_error);
    input_reader lone_byte;
    lone_byte.feed("\xfe", 1);
    EXPECT_THROW(lone_byte.finish(), run_error);
}

} // namespace
