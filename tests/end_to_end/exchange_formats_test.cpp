// Runs the built qmc and passes its PLA and Verilog results to the tools that read those formats
// (ABC, Yosys), which compute the function; it must agree with the input on every care minterm.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "folder_runs.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Writes `contents` to f.txt in `folder` and has qmc write its result there in `format`, to
// `output` (a name in the folder).
process_result write_in_format(const temp_folder& folder, const std::string& contents,
                               const std::string& format, const std::string& output)
{
    write_file(folder.path() / "f.txt", contents);
    return run_qmc(folder, {"--input=" + (folder.path() / "f.txt").string(),
                            "--output=" + (folder.path() / output).string(), "--format=" + format});
}

std::string terms_line(const std::string& report)
{
    const std::size_t at = report.find("Liczba skladnikow wyjsciowych ");
    return at == std::string::npos ? "" : report.substr(at, report.find('\n', at) - at);
}

// The functions checked: no variables, the constants, one literal, and random functions of 3 to 6
// variables with don't-cares.
std::vector<std::string> functions()
{
    std::vector<std::string> inputs = {
        "", "0\n", "x3\n", "0\n1\n2\n3\n", "x0\n1\n2\n3\n", "4\n5\n6\nx7\n"};
    for (int variables = 3; variables <= 6; ++variables)
        for (unsigned seed = 1; seed <= 2; ++seed)
            inputs.push_back(
                random_input(seed * 31 + static_cast<unsigned>(variables), variables, 0.45, 0.15));
    return inputs;
}

// "" when `value(m)` is the listed value on every care minterm m, else the first disagreement.
template <typename Value>
std::string disagreement(const listed_function& function, Value value)
{
    for (std::size_t m = 0; m < function.kind.size(); ++m) {
        if (function.kind[m] == 2)
            continue;
        const int got = value(static_cast<unsigned>(m));
        if (got != function.kind[m])
            return "minterm " + std::to_string(m) + " is " + std::to_string(got) + ", listed " +
                   std::to_string(function.kind[m]);
    }
    return "";
}

// ABC's &print_truth gives the output's truth table in hexadecimal, least significant digit last;
// bit i is the value where input k (the PLA's k-th column, variable a first) is bit k of i. Our
// minterm numbers put variable a in the most significant bit. A function of no variables comes as a
// PLA of one input it ignores.
TEST(ExchangeFormats, AbcReadsThePlaAsTheListedFunction)
{
    fs::path abc;
    if (!tools_can_run("berkeley-abc", abc))
        GTEST_SKIP() << cannot_run("berkeley-abc");
    for (const std::string& contents : functions()) {
        SCOPED_TRACE("input " + ::testing::PrintToString(contents));
        temp_folder folder;
        const process_result qmc = write_in_format(folder, contents, "pla", "f.pla");
        ASSERT_EQ(qmc.exit_status, 0) << qmc.err;
        const process_result truth =
            run_in(folder, abc,
                   {"-c", "read_pla " + (folder.path() / "f.pla").string() +
                              "; strash; &get; &print_truth"});
        ASSERT_EQ(truth.exit_status, 0) << truth.out << truth.err;
        const std::size_t at = truth.out.find("Output        0 : 0x");
        ASSERT_NE(at, std::string::npos)
            << truth.out << truth.err << read_file(folder.path() / "f.pla");
        std::istringstream rest(truth.out.substr(at + 20));
        std::string hex;
        rest >> hex;

        const listed_function function = function_of(contents);
        const int inputs = function.variables == 0 ? 1 : function.variables;
        ASSERT_GE(hex.size() * 4, std::size_t{1} << inputs) << hex;
        auto bit = [&](unsigned index) {
            const char digit = hex[hex.size() - 1 - index / 4];
            const int nibble = digit <= '9' ? digit - '0' : digit - 'A' + 10;
            return (nibble >> (index % 4)) & 1;
        };
        std::vector<int> values(function.kind.size());
        for (unsigned index = 0; index < (1u << function.variables); ++index) {
            unsigned m = 0;
            for (int k = 0; k < function.variables; ++k)
                m |= ((index >> k) & 1u) << (function.variables - 1 - k);
            values[m] = bit(index);
        }
        if (function.variables == 0) {
            EXPECT_EQ(bit(1), bit(0)) << "the ignored input changes the value";
        }
        EXPECT_EQ(disagreement(function, [&](unsigned m) { return values[m]; }), "")
            << "truth table 0x" << hex << "\n"
            << read_file(folder.path() / "f.pla");
    }
}

// Yosys's eval prints one row per input combination: the inputs in the order asked for, then y,
// each as 1'0 or 1'1; a module without inputs gives one "Eval result" line.
std::vector<int> yosys_values(const std::string& log, int variables, std::string& error)
{
    std::vector<int> values(std::size_t{1} << variables, -1);
    if (variables == 0) {
        const std::size_t at = log.find("Eval result: \\y = 1'");
        if (at == std::string::npos)
            error = "no eval result";
        else
            values[0] = log[at + 20] - '0';
        return values;
    }
    const std::size_t header = log.find("\\a ");
    if (header == std::string::npos) {
        error = "no eval table";
        return values;
    }
    std::istringstream lines(log.substr(header));
    std::string line;
    std::getline(lines, line); // the names, in the order a, b, ... given to eval
    std::getline(lines, line); // dashes
    int rows = 0;
    while (std::getline(lines, line) && line.find('|') != std::string::npos) {
        std::istringstream cells(line);
        unsigned m = 0;
        std::string cell;
        for (int k = 0; k < variables; ++k) {
            cells >> cell;
            if (cell == "1'1")
                m |= 1u << (variables - 1 - k);
        }
        cells >> cell >> cell; // the bar, then y
        values[m] = cell == "1'1" ? 1 : cell == "1'0" ? 0 : -1;
        ++rows;
    }
    if (rows != (1 << variables))
        error = std::to_string(rows) + " rows in the eval table";
    return values;
}

TEST(ExchangeFormats, YosysReadsTheVerilogAsTheListedFunction)
{
    fs::path yosys;
    if (!tools_can_run("yosys", yosys))
        GTEST_SKIP() << cannot_run("yosys");
    for (const std::string& contents : functions()) {
        SCOPED_TRACE("input " + ::testing::PrintToString(contents));
        temp_folder folder;
        const process_result qmc = write_in_format(folder, contents, "verilog", "f.v");
        ASSERT_EQ(qmc.exit_status, 0) << qmc.err;
        const listed_function function = function_of(contents);
        std::string eval = "eval";
        for (int k = 0; k < function.variables; ++k)
            eval += std::string(k == 0 ? " -table " : ",") + static_cast<char>('a' + k);
        const process_result log =
            run_in(folder, yosys,
                   {"-p", "read_verilog " + (folder.path() / "f.v").string() +
                              "; hierarchy -check -top f; " + eval});
        ASSERT_EQ(log.exit_status, 0) << log.out << log.err << read_file(folder.path() / "f.v");
        std::string error;
        const std::vector<int> values = yosys_values(log.out, function.variables, error);
        ASSERT_EQ(error, "") << log.out;
        EXPECT_EQ(disagreement(function, [&](unsigned m) { return values[m]; }), "")
            << read_file(folder.path() / "f.v");
    }
}

// A cover of more than 256 products is written as a vector of products; Yosys proves it equal to
// a parity module of its own (eval -table over 1024 inputs would take half a minute).
TEST(ExchangeFormats, YosysProvesALargeCoverEqualToParity)
{
    fs::path yosys;
    if (!tools_can_run("yosys", yosys))
        GTEST_SKIP() << cannot_run("yosys");
    temp_folder folder;
    std::string contents;
    for (unsigned m = 0; m < 1024; ++m)
        if (std::popcount(m) % 2 == 1)
            contents += std::to_string(m) + "\n";
    const process_result qmc = write_in_format(folder, contents, "verilog", "f.v");
    ASSERT_EQ(qmc.exit_status, 0) << qmc.err;
    ASSERT_NE(read_file(folder.path() / "f.v").find("wire [511:0] products;"), std::string::npos);
    write_file(
        folder.path() / "parity.v",
        "module parity(input a, input b, input c, input d, input e, input f, input g, input h,\n"
        "              input i, input j, output y);\n"
        "  assign y = ^{a, b, c, d, e, f, g, h, i, j};\nendmodule\n");
    const process_result proof = run_in(
        folder, yosys,
        {"-p",
         "read_verilog f.v parity.v; proc; miter -equiv -flatten -make_assert f parity miter; "
         "sat -verify -prove-asserts miter"});
    EXPECT_EQ(proof.exit_status, 0) << proof.out << proof.err;
    EXPECT_NE(proof.out.find("SAT proof finished - no model found: SUCCESS!"), std::string::npos)
        << proof.out;
}

// The PLA written and read back gives the function of the first result, and every format reports
// the same number of terms.
TEST(ExchangeFormats, PlaRoundTripGivesTheSameFunction)
{
    for (const std::string& contents : functions()) {
        SCOPED_TRACE("input " + ::testing::PrintToString(contents));
        temp_folder folder;
        const std::string in = (folder.path() / "f.txt").string();
        write_file(in, contents);
        const process_result terms = run_qmc(
            folder, {"--input=" + in, "--output=" + (folder.path() / "first.txt").string()});
        ASSERT_EQ(terms.exit_status, 0) << terms.err;
        for (const char* format : {"pla", "expr", "verilog"}) {
            const process_result other =
                run_qmc(folder, {"--input=" + in, std::string("--format=") + format,
                                 "--output=" + (folder.path() / "f.").string() + format});
            ASSERT_EQ(other.exit_status, 0) << other.err;
            EXPECT_EQ(terms_line(other.out), terms_line(terms.out)) << format;
        }
        const process_result back =
            run_qmc(folder, {"--input-format=pla", "--input=" + (folder.path() / "f.pla").string(),
                             "--output=" + (folder.path() / "back.txt").string()});
        ASSERT_EQ(back.exit_status, 0) << back.err;

        const int variables = function_of(contents).variables;
        std::string error;
        const std::vector<bool> first =
            evaluate_terms(read_file(folder.path() / "first.txt"), variables, error);
        ASSERT_EQ(error, "");
        // A function of no variables comes back as one of a variable it does not depend on.
        const std::vector<bool> again = evaluate_terms(read_file(folder.path() / "back.txt"),
                                                       variables == 0 ? 1 : variables, error);
        ASSERT_EQ(error, "");
        for (std::size_t m = 0; m < again.size(); ++m)
            EXPECT_EQ(again[m], first[variables == 0 ? 0 : m]) << "minterm " << m;
    }
}

} // namespace
