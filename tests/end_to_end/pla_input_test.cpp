// Runs the built qmc on PLAs: the input's format found from its first line, and the names a PLA
// gives its inputs and output carried to the formats for other tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_runs.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

struct detected {
    const char* name;
    std::string contents; // of f.txt
    std::vector<std::string> arguments;
    std::string result; // output.txt, or the start of standard error when the run fails
};

void PrintTo(const detected& c, std::ostream* out) { *out << c.name; }

class InputFormat : public ::testing::TestWithParam<detected> {};

// Without --input-format, the first line that is neither blank nor a comment tells: a keyword
// makes the file a PLA. A fault of the reader the file did not turn out to need is never shown.
TEST_P(InputFormat, FollowsTheFirstLineUnlessTold)
{
    const detected& c = GetParam();
    temp_folder folder;
    write_file(folder.path() / "f.txt", c.contents);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("f.txt");
    const process_result run = run_qmc(folder, arguments);
    if (c.result.rfind("f.txt:", 0) == 0) {
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.err.rfind(native_lines(c.result), 0), 0u) << run.err;
        return;
    }
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), native_lines(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputFormat,
    ::testing::Values(
        detected{"PlaAfterCommentsAndBlanks",
                 "\xef\xbb\xbf# f = a'\r\n\n \t\n.i 2\n.o 1\n0- 1\n",
                 {},
                 " a'   \n"},
        detected{"MintermList", "1\n3\n", {}, "    b \n"},
        detected{"BlankLinesOnly", "\n  \n", {}, ""},
        detected{"LongBlankLineBeforeMinterms", std::string(5000, ' ') + "\n1\n", {}, " a \n"},
        detected{"LongCommentBeforePla",
                 "#" + std::string(5000, '-') + "\n.i 1\n1 1\n",
                 {},
                 "f.txt:1: line has more than 4096 characters\n"},
        detected{
            "CommentBeforeMinterms", "# x\n1\n", {}, "f.txt:1: invalid character '#' in \"# x\""},
        detected{"MintermsTold",
                 ".i 1\n1 1\n",
                 {"--input-format=minterms"},
                 "f.txt:1: invalid character '.' in \".i 1\""},
        detected{"PlaTold",
                 "1 1\n",
                 {"--input-format=pla"},
                 "f.txt:1: cube \"11\" before the .i line\n"}),
    [](const auto& info) { return std::string(info.param.name); });

const char* const kNamedPla = ".i 3\n.o 1\n.ilb a1 input b[0]\n.ob sum\n0-0 1\n-01 1\n1-0 -\n.e\n";

// The names reach the PLA, the expression and the Verilog module; the terms notation keeps its
// letters.
TEST(PlaNames, ReachTheFormatsForOtherTools)
{
    temp_folder folder;
    write_file(folder.path() / "f.pla", kNamedPla);
    const struct {
        const char* format;
        std::string output;
    } formats[] = {
        {"terms", native_lines("    b'   \n       c'\n")},
        {"pla", ".i 3\n.o 1\n.ilb a1 input b[0]\n.ob sum\n.p 2\n-0- 1\n--0 1\n.e\n"},
        {"expr", "sum = input' + b[0]'\n"},
        {"verilog", "module f(input a1, input \\input , input \\b[0] , output sum);\n"
                    "  assign sum = ~\\input \n             | ~\\b[0] ;\nendmodule\n"},
    };
    for (const auto& f : formats) {
        const process_result run =
            run_qmc(folder, {"--format=" + std::string(f.format),
                             "--output=out." + std::string(f.format), "f.pla"});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(read_file(folder.path() / ("out." + std::string(f.format))), f.output)
            << f.format;
    }
}

// Yosys reads the escaped identifiers as the ports they name.
TEST(PlaNames, YosysReadsTheEscapedPorts)
{
#ifdef _WIN32
    GTEST_SKIP() << "yosys is a Linux program here: the Windows build does not start it";
#else
    const std::filesystem::path yosys = find_on_path("yosys");
    if (yosys.empty())
        GTEST_SKIP() << "yosys (Debian package yosys) is not installed";
    temp_folder folder;
    write_file(folder.path() / "f.pla", kNamedPla);
    ASSERT_EQ(run_qmc(folder, {"--format=verilog", "--output=f.v", "f.pla"}).exit_status, 0);
    process_options options;
    options.program = yosys;
    options.arguments = {"-p", "read_verilog f.v; hierarchy -check -top f; "
                               "eval -set \\input 1 -set \\b[0] 1 -show sum"};
    options.folder = folder.path();
    const process_result log = run_process(options);
    ASSERT_EQ(log.exit_status, 0) << log.out << log.err;
    EXPECT_NE(log.out.find("Eval result: \\sum = 1'0."), std::string::npos) << log.out;
#endif
}

} // namespace
