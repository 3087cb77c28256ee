// Runs the built qmc on PLAs of several outputs and in the product-of-sums and best forms: the
// report and every format on a small function, the faults, and random functions whose results ABC
// proves equivalent to what was given (the PLA directly, the Verilog through Yosys).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "folder_runs.h"
#include "process_runner.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// f and g share the term bc; the cube 11- is a don't-care of g, which its term 11- need not feed.
const char* const kTwoOutputs = ".i 3\n.o 2\n.ilb a b c\n.ob f g\n000 10\n011 11\n1-1 01\n11- 1-\n"
                                ".e\n";

std::string report_without_time(const std::string& out)
{
    return out.substr(0, out.find(native_lines("\nCzas wykonywania")));
}

TEST(SeveralOutputs, ReportCountsPairsAndNamesTheOutputs)
{
    temp_folder folder;
    write_file(folder.path() / "f.pla", kTwoOutputs);
    const process_result run = run_qmc(folder, {"f.pla"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(report_without_time(run.out),
              native_lines("Liczba lini w pliku wejsciowym 8\nLiczba DC 2\nLiczba zmiennych 3\n"
                           "Liczba wyjsc 2\nSklejanie:)\nMaksymalna liczba sklejen 1\n"
                           "Liczba implikantow prostych 4\nLiczba implikantow istotnych 4\n"
                           "Pokrycie:)\nLiczba skladnikow wyjsciowych 4\n"));
    EXPECT_EQ(read_file(folder.path() / "output.txt"),
              native_lines(" a' b' c' : f\n    b  c  : f g\n a     c  : g\n a  b     : f\n"));
}

struct formatted {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
};

void PrintTo(const formatted& c, std::ostream* out) { *out << c.name; }

class SeveralOutputFormats : public ::testing::TestWithParam<formatted> {};

TEST_P(SeveralOutputFormats, WriteEachOutputInItsForm)
{
    temp_folder folder;
    write_file(folder.path() / "f.pla", kTwoOutputs);
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"--output=out", "f.pla"});
    const process_result run = run_qmc(folder, arguments);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "out"), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeveralOutputFormats,
    ::testing::Values(
        formatted{"Pla",
                  {"--format=pla"},
                  ".i 3\n.o 2\n.ilb a b c\n.ob f g\n.p 4\n000 10\n-11 11\n1-1 01\n11- 10\n.e\n"},
        formatted{"Expression", {"--format=expr"}, "f = a'b'c' + bc + ab\ng = bc + ac\n"},
        formatted{"Verilog",
                  {"--format=verilog"},
                  "module f(input a, input b, input c, output f, output g);\n"
                  "  assign f = (~a & ~b & ~c)\n           | (b & c)\n           | (a & b);\n"
                  "  assign g = (b & c)\n           | (a & c);\nendmodule\n"},
        formatted{"ProductOfSumsPla",
                  {"--form=pos", "--cover=minimal", "--format=pla"},
                  ".i 3\n.o 2\n.ilb a b c\n.ob f g\n#.phase 00\n.p 4\n001 11\n010 10\n10- 10\n"
                  "--0 01\n.e\n"},
        formatted{"ProductOfSumsExpression",
                  {"--form=pos", "--cover=minimal", "--format=expr"},
                  "f = (a + b + c')(a + b' + c)(a' + b)\ng = (a + b + c')c\n"},
        formatted{"ProductOfSumsTerms",
                  {"--form=pos", "--cover=minimal"},
                  native_lines("( a  b  c' ) : f g\n( a  b' c  ) : f\n( a' b     ) : f\n"
                               "(       c  ) : g\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// (a + b)(c + d) takes two sum terms against four product terms: the best form is the product of
// sums, and the report says so; ab keeps its sum of products, one term against two.
TEST(Forms, BestTakesTheFormOfFewerTermsAndTheReportSaysWhich)
{
    temp_folder folder;
    write_file(folder.path() / "f.pla",
               ".i 4\n.o 2\n.ilb a b c d\n.ob f g\n1-1- 10\n1--1 10\n-11- 10\n-1-1 10\n"
               "11-- 01\n.e\n");
    const process_result run =
        run_qmc(folder, {"--form=best", "--cover=minimal", "--format=expr", "f.pla"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), "f = (a + b)(c + d)\ng = ab\n");
    EXPECT_NE(run.out.find(native_lines("Liczba skladnikow wyjsciowych 3\nPostac POS SOP\n")),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(native_lines("Minimalnosc pokrycia udowodniona tak\n")),
              std::string::npos)
        << run.out;
}

TEST(SeveralOutputs, FaultsNameTheFileAndLine)
{
    const struct {
        std::string contents;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {".i 2\n.o 65\n", {}, "f.pla:2: .o 65: a PLA has 1 to 64 outputs\n"},
        {".i 2\n.o 2\n11 1\n",
         {},
         "f.pla:3: cube \"111\" has 3 characters; .i 2 and .o 2 need 4\n"},
        {".i 1\n1 1\n",
         {"--form=both"},
         "qmc: --form: unknown value \"both\" (sop, pos or best)\n"},
    };
    for (const auto& c : cases) {
        temp_folder folder;
        write_file(folder.path() / "f.pla", c.contents);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("f.pla");
        const process_result run = run_qmc(folder, arguments);
        EXPECT_NE(run.exit_status, 0);
        EXPECT_EQ(run.err.rfind(native_lines(c.message), 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(folder.path() / "output.txt"));
    }
}

#ifndef _WIN32 // the tools that check these run on Linux only
// A random function of `inputs` inputs and `outputs` outputs as an fr PLA listing every minterm of
// every output, with its complement, and the same with names as qmc writes them by default, for
// ABC, which matches signals by name.
struct random_pla {
    std::string function;
    std::string complement;
};

random_pla random_function(int inputs, int outputs, std::mt19937& rng)
{
    std::string header =
        ".i " + std::to_string(inputs) + "\n.o " + std::to_string(outputs) + "\n.ilb";
    for (int k = 0; k < inputs; ++k)
        header += std::string(" ") + static_cast<char>('a' + k);
    header += "\n.ob";
    for (int o = 0; o < outputs; ++o) {
        header += " f";
        header += std::to_string(o);
    }
    header += "\n";
    random_pla pla{header + ".type fr\n", header};
    const unsigned share = 2 + rng() % 7; // of 10
    for (int m = 0; m < (1 << inputs); ++m) {
        std::string row;
        for (int k = inputs - 1; k >= 0; --k)
            row += ((m >> k) & 1) != 0 ? '1' : '0';
        std::string values;
        std::string complemented;
        for (int o = 0; o < outputs; ++o) {
            const bool on = rng() % 10 < share;
            values += on ? '1' : '0';
            complemented += on ? '0' : '1';
        }
        pla.function += row + " " + values + "\n";
        pla.complement += row + " " + complemented + "\n";
    }
    pla.function += ".e\n";
    pla.complement += ".e\n";
    return pla;
}

#endif

// Every form and both covers: the PLA is the function (or, for the product of sums, marked as the
// complement's cover, the complement), the Verilog always the function.
TEST(SeveralOutputs, AbcProvesThePlaAndTheVerilogEquivalent)
{
#ifdef _WIN32
    GTEST_SKIP() << "ABC and Yosys are Linux programs here: the Windows build does not start them";
#else
    fs::path abc;
    fs::path yosys;
    if (!tools_can_run("berkeley-abc", abc))
        GTEST_SKIP() << cannot_run("berkeley-abc");
    if (!tools_can_run("yosys", yosys))
        GTEST_SKIP() << cannot_run("yosys");
    std::mt19937 rng(3);
    for (int trial = 0; trial < 12; ++trial) {
        const int inputs = 2 + static_cast<int>(rng() % 5);
        const int outputs = 2 + static_cast<int>(rng() % 4);
        const random_pla pla = random_function(inputs, outputs, rng);
        for (const char* form : {"sop", "pos", "best"})
            for (const char* cover : {"greedy", "minimal"}) {
                SCOPED_TRACE(std::string(form) + ", " + cover + ":\n" + pla.function);
                temp_folder folder;
                write_file(folder.path() / "f.pla", pla.function);
                write_file(folder.path() / "complement.pla", pla.complement);
                for (const char* format : {"pla", "verilog"}) {
                    const process_result run = run_qmc(
                        folder, {"-q", std::string("--form=") + form,
                                 std::string("--cover=") + cover, std::string("--format=") + format,
                                 std::string("--output=out.") + format, "f.pla"});
                    ASSERT_EQ(run.exit_status, 0) << run.err;
                }
                const process_result blif =
                    run_in(folder, yosys,
                           {"-q", "-p", "read_verilog out.verilog; techmap; write_blif out.blif"});
                ASSERT_EQ(blif.exit_status, 0) << blif.out << blif.err;
                const process_result verilog = run_in(folder, abc, {"-c", "cec f.pla out.blif"});
                EXPECT_NE(verilog.out.find("Networks are equivalent"), std::string::npos)
                    << verilog.out << read_file(folder.path() / "out.verilog");
                // A PLA in which every output is complemented reads as the complement; a mixed one
                // is checked output by output through the Verilog above.
                const std::string written = read_file(folder.path() / "out.pla");
                const bool all_complemented =
                    written.find("#.phase " + std::string(static_cast<std::size_t>(outputs),
                                                          '0')) != std::string::npos;
                if (!all_complemented && written.find("#.phase") != std::string::npos)
                    continue;
                const process_result cec = run_in(
                    folder, abc,
                    {"-c", std::string("cec ") + (all_complemented ? "complement.pla" : "f.pla") +
                               " out.pla"});
                EXPECT_NE(cec.out.find("Networks are equivalent"), std::string::npos)
                    << cec.out << written;
            }
    }
#endif
}

} // namespace
