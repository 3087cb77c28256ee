#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pla_file.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"

namespace {

// What reading `contents` gives: the fault's message, or the minterm lines, the variables and the
// input names.
std::string outcome(const std::string& contents, std::size_t chunk)
{
    reset_term_table();
    try {
        input_sink sink("f.txt", input_kind::detected);
        for (std::size_t k = 0; k < contents.size() && sink.wants_more(); k += chunk)
            sink.take(contents.data() + k, std::min(chunk, contents.size() - k));
        sink.finish("f.txt");
    } catch (const run_error& error) {
        return error.what();
    }
    std::string names;
    for (const std::string& name : input_names.inputs)
        names += name + " ";
    return std::to_string(minterms) + " lines, " + std::to_string(variables) + " variables, " +
           names + "-> " + (input_names.outputs.empty() ? std::string() : input_names.outputs[0]);
}

using InputSink = term_table_test;

// The kind is found, and a held fault raised, wherever the chunks end: byte by byte as at once.
TEST_F(InputSink, FindsTheKindAcrossChunks)
{
    const struct {
        std::string contents;
        std::string expected;
    } cases[] = {
        {"\xef\xbb\xbf#c\n\n.i 2\n.ilb p q\n.ob g\n1- 1\n", "2 lines, 2 variables, p q -> g"},
        {" \t\r\n7\n", "1 lines, 0 variables, -> "},
        {std::string(5000, ' ') + "\n3\n", "1 lines, 0 variables, -> "},
        {"#" + std::string(5000, '#') + "\n.i 1\n", "f.txt:1: line has more than 4096 characters"},
        {"#\n2\n", "f.txt:1: invalid character '#' in \"#\" (a line holds one decimal minterm "
                   "number, an x marks a don't-care)"},
        {".i 1\n1 1\n.e\n.i 2\n", "1 lines, 1 variables, -> "},
    };
    for (const auto& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, c.contents.size()}) {
            SCOPED_TRACE(::testing::PrintToString(c.contents) + " in chunks of " +
                         std::to_string(chunk));
            EXPECT_EQ(outcome(c.contents, chunk), c.expected);
        }
    }
}

// Comment lines that run on past any PLA's header make the file a minterm list, whose reader
// refuses the first: an endless stream of them is not read to its end.
TEST_F(InputSink, EndlessCommentLinesAreRefused)
{
    std::string comments;
    while (comments.size() <= 2 * input_sink::kMostLeadingComments)
        comments += "# a comment line\n";
    EXPECT_EQ(outcome(comments + ".i 1\n1 1\n", 4096),
              "f.txt:1: invalid character '#' in \"# a comment line\" (a line holds one decimal "
              "minterm number, an x marks a don't-care)");
}

// The names are the last PLA's: a minterm list read after it has none.
TEST_F(InputSink, ForgetsThePlaNamesForAMintermList)
{
    const std::string pla = ".i 1\n.ilb x\n.ob y\n1 1\n";
    load_function(pla.data(), pla.size(), "f.pla", input_kind::pla);
    EXPECT_EQ(input_names.inputs, std::vector<std::string>{"x"});
    EXPECT_EQ(input_names.outputs, std::vector<std::string>{"y"});
    reset_term_table();
    load_function("1\n", 2, "f.txt", input_kind::minterms);
    EXPECT_TRUE(input_names.inputs.empty());
    EXPECT_TRUE(input_names.outputs.empty());
}

} // namespace
