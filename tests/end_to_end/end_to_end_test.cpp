// Runs the built qmc in a fresh folder with standard input from the null device. Its report,
// messages and output.txt end their lines as the platform does, and so do the expectations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "brute_force_cover.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

const std::string kPrompt = native_lines("Press any key to continue . . . \n");

std::vector<std::string> words_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

process_result run_qmc(const temp_folder& folder, const std::string& arguments = "")
{
    process_options options;
    options.program = QMC_BINARY;
    options.arguments = words_of(arguments);
    options.folder = folder.path();
    return run_process(options);
}

// The number at the end of the report line that starts with `label`, or -1 when there is none.
long report_number(const std::string& out, const std::string& label)
{
    const std::size_t at = out.find("\n" + label);
    if (at == std::string::npos)
        return -1;
    return std::stol(out.substr(at + 1 + label.size()));
}

// The report up to the time line, which varies from run to run.
std::string report_before_time(const std::string& out)
{
    return out.substr(0, out.find(native_lines("\nCzas wykonywania programu ")));
}

std::string report(int lines, int dc, int variables, const std::string& progress, int max_merges,
                   int primes, int essential, int terms)
{
    return native_lines("Liczba lini w pliku wejsciowym " + std::to_string(lines) + "\nLiczba DC " +
                        std::to_string(dc) + "\nLiczba zmiennych " + std::to_string(variables) +
                        "\nSklejanie:)\n" + progress + "Maksymalna liczba sklejen " +
                        std::to_string(max_merges) + "\nLiczba implikantow prostych " +
                        std::to_string(primes) + "\nLiczba implikantow istotnych " +
                        std::to_string(essential) + "\nPokrycie:)\nLiczba skladnikow wyjsciowych " +
                        std::to_string(terms) + "\n");
}

struct good_run {
    const char* input;
    std::string report;
    const char* output;
};

void PrintTo(const good_run& c, std::ostream* out) { *out << ::testing::PrintToString(c.input); }

class GoodRuns : public ::testing::TestWithParam<good_run> {};

TEST_P(GoodRuns, ReportOutputAndStatus)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", GetParam().input);
    const process_result run = run_qmc(folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(report_before_time(run.out), GetParam().report);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), native_lines(GetParam().output));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodRuns,
    ::testing::Values(good_run{"0\n1\n2\n5\n6\n7\n", report(6, 0, 3, "", 1, 6, 0, 5),
                               " a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n"},
                      good_run{"4\n8\nx9\n10\n11\n12\n14x\n15\n", report(8, 2, 4, "", 2, 4, 2, 3),
                               "    b  c' d'\n a  b'      \n a     c    \n"},
                      good_run{"0\n0\n1\n", report(3, 0, 1, "", 1, 1, 1, 1), "   \n"},
                      good_run{"1\n2\n4\n8\n", report(4, 0, 4, "", 0, 4, 4, 4),
                               " a' b' c' d \n a' b' c  d'\n a' b  c' d'\n a  b' c' d'\n"},
                      good_run{"3\nx4\n7\n", report(3, 1, 3, "", 1, 2, 1, 1), "    b  c \n"},
                      good_run{"", report(0, 0, 0, "", 0, 0, 0, 0), ""},
                      good_run{"\r\n  3\r\nx4 \r\n\t\r\n7", report(3, 1, 3, "", 1, 2, 1, 1),
                               "    b  c \n"},
                      good_run{"\n \n\t\n\r\n", report(0, 0, 0, "", 0, 0, 0, 0), ""}));

TEST(EndToEnd, TimeLineInWholeMillisecondsThenThePrompt)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    const process_result run = run_qmc(folder);
    const std::string tail = run.out.substr(report_before_time(run.out).size());
    // Five decimals of seconds from a millisecond count: the last two are always 0.
    const std::string label = native_lines("\nCzas wykonywania programu ");
    const std::string unit = native_lines(" sekund\n");
    ASSERT_GT(tail.size(), label.size() + unit.size() + kPrompt.size()) << tail;
    EXPECT_EQ(tail.substr(0, label.size()), label);
    const std::string time_line = tail.substr(0, tail.size() - kPrompt.size());
    EXPECT_EQ(time_line.substr(time_line.size() - unit.size()), unit);
    const std::string number =
        time_line.substr(label.size(), time_line.size() - label.size() - unit.size());
    const std::size_t point = number.find('.');
    ASSERT_NE(point, std::string::npos) << number;
    EXPECT_EQ(number.size() - point, 6u) << number;
    EXPECT_EQ(number.substr(number.size() - 2), "00") << number;
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << number;
    EXPECT_EQ(tail.substr(tail.size() - kPrompt.size()), kPrompt);
}

struct hostile_input {
    const char* name;
    std::string input;  // written as input.txt; "<missing>" and "<directory>" stand for those cases
    std::string error;  // the whole of standard error
    std::string report; // what standard output starts with, before the prompt
};

void PrintTo(const hostile_input& c, std::ostream* out) { *out << c.name; }

std::string lines_of(int count, const std::string& line)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += line + "\n";
    return text;
}

const std::string kNotDecimal =
    " (a line holds one decimal minterm number, an x marks a don't-care)";

class HostileInputs : public ::testing::TestWithParam<hostile_input> {};

// Whatever input.txt holds, the run ends with a one-line message naming the line, status 1, and
// the earlier output.txt left byte for byte, with no temporary file beside it.
TEST_P(HostileInputs, FailCleanlyAndLeaveOutputAlone)
{
    const hostile_input& c = GetParam();
    temp_folder folder;
    const std::string old_output = "an earlier result\r\n";
    write_file(folder.path() / "output.txt", old_output);
    if (c.input == "<directory>")
        std::filesystem::create_directory(folder.path() / "input.txt");
    else if (c.input != "<missing>")
        write_file(folder.path() / "input.txt", c.input);

    const process_result run = run_qmc(folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, native_lines(c.error));
    EXPECT_EQ(run.out.rfind(native_lines(c.report), 0), 0u) << run.out.substr(0, 400);
    EXPECT_EQ(run.out.find("Czas wykonywania"), std::string::npos);
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), kPrompt.size())), kPrompt);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), old_output);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, c.input == "<missing>" ? 1 : 2) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInputs,
    ::testing::Values(
        hostile_input{"NineCharacters", "1\n123456789\n",
                      "input.txt:2: line \"123456789\" has 9 characters; at most 8 are allowed\n",
                      ""},
        hostile_input{"TenThousandCharacters", std::string(10000, '1') + "\n",
                      "input.txt:1: line \"11111111111111111111111111111111...\" has 10000 "
                      "characters; at most 8 are allowed\n",
                      ""},
        hostile_input{"Minterm65536", "65536\n",
                      "input.txt:1: minterm 65536 is out of range 0..65535\n", ""},
        hostile_input{"Minterm99999999", "3\n99999999\n",
                      "input.txt:2: minterm 99999999 is out of range 0..65535\n", ""},
        hostile_input{"NulByte", std::string("1\n2\0\n", 5),
                      "input.txt:2: invalid character '\\0' in \"2\\0\"" + kNotDecimal + "\n", ""},
        hostile_input{"BytesAbove127", "\xff\xfe\n",
                      "input.txt: the file is UTF-16 text; save it as plain text (ANSI or UTF-8)\n",
                      ""},
        hostile_input{
            "BytesAbove127AfterTheStart", "1\n\xff\xfe\n",
            "input.txt:2: invalid character '\\xff' in \"\\xff\\xfe\"" + kNotDecimal + "\n", ""},
        hostile_input{"UpperCaseX", "X\n",
                      "input.txt:1: invalid character 'X' in \"X\" (a don't-care is marked with a "
                      "lower-case x)\n",
                      ""},
        hostile_input{"LetterE", "e\n",
                      "input.txt:1: invalid character 'e' in \"e\"" + kNotDecimal + "\n", ""},
        hostile_input{"Minus", "-1\n",
                      "input.txt:1: invalid character '-' in \"-1\"" + kNotDecimal + "\n", ""},
        hostile_input{"Plus", "+1\n",
                      "input.txt:1: invalid character '+' in \"+1\"" + kNotDecimal + "\n", ""},
        hostile_input{"Fraction", "1.5\n",
                      "input.txt:1: invalid character '.' in \"1.5\"" + kNotDecimal + "\n", ""},
        hostile_input{"Hexadecimal", "0x1f\n",
                      "input.txt:1: invalid character 'f' in \"0x1f\"" + kNotDecimal + "\n", ""},
        hostile_input{"CtrlZ",
                      "1\n\x1a"
                      "2\n",
                      "input.txt:2: invalid character '\\x1a' in \"\\x1a"
                      "2\"" +
                          kNotDecimal + "\n",
                      ""},
        hostile_input{"LoneCarriageReturn", "1\r2\r\n",
                      "input.txt:1: invalid character '\\r' in \"1\\r2\" (a carriage return "
                      "belongs only at the end of a line)\n",
                      ""},
        hostile_input{"DontCareAlone", "3\n\nx\n",
                      "input.txt:3: line \"x\" holds no minterm number\n", ""},
        hostile_input{"MissingInput", "<missing>",
                      "cannot open \"input.txt\": No such file or directory\n", ""},
        hostile_input{"InputIsADirectory", "<directory>",
                      "cannot read \"input.txt\": Is a directory\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The second run in a folder replaces the first one's output.txt as the first run wrote it.
TEST(EndToEnd, RunTwiceInTheSameFolderGivesTheSameOutput)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "4\n8\nx9\n10\n11\n12\n14x\n15\n");
    const process_result first = run_qmc(folder, "--no-pause");
    ASSERT_EQ(first.exit_status, 0) << first.err;
    const std::string output = read_file(folder.path() / "output.txt");
    EXPECT_EQ(output, native_lines("    b  c' d'\n a  b'      \n a     c    \n"));
    const process_result second = run_qmc(folder, "--no-pause");
    EXPECT_EQ(second.exit_status, 0);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(read_file(folder.path() / "output.txt"), output);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, 2);
}

TEST(EndToEnd, UnwritableOutputIsAnErrorAfterTheReport)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n3\n");
    std::filesystem::create_directory(folder.path() / "output.txt");
    const process_result run = run_qmc(folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err.rfind("cannot write \"output.txt\": ", 0), 0u) << run.err;
    const std::string full = report(2, 0, 2, "", 1, 1, 1, 1);
    EXPECT_EQ(run.out, full.substr(0, full.find("Liczba skladnikow")) + kPrompt);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "output.txt"));
}

TEST(EndToEnd, NewOutputGetsTheUsualPermissions)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no POSIX mode bits and no umask";
#else
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    const mode_t mask = ::umask(022);
    run_qmc(folder);
    ::umask(mask);
    struct stat info;
    ASSERT_EQ(::stat((folder.path() / "output.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
#endif
}

} // namespace

namespace {

// The largest inputs the classic table takes (20000 lines of a 16-variable function, and merging
// that fills every row of the term table) and inputs past it (one row more, one line more, a
// dense 16-variable function).
TEST(EndToEnd, LargeInputsRunToCompletion)
{
    const std::string inputs[] = {random_input(16, 16, 0.5, 0.05), full_table_input(false),
                                  full_table_input(true), lines_of(20001, "7"),
                                  random_input(3, 16, 0.85, 0.05)};
    for (const std::string& contents : inputs) {
        temp_folder folder;
        write_file(folder.path() / "input.txt", contents);
        const process_result run = run_qmc(folder);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(check_cover(contents, read_file(folder.path() / "output.txt")), "");
    }
}

// The cover check reads output.txt itself, as a user would, on a spread of random functions.
TEST(EndToEnd, OutputCoversExactlyTheListedFunction)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const std::string contents = random_input(seed, 4 + static_cast<int>(seed), 0.35, 0.1);
        temp_folder folder;
        write_file(folder.path() / "input.txt", contents);
        const process_result run = run_qmc(folder);
        ASSERT_EQ(run.exit_status, 0) << "seed " << seed << ": " << run.err;
        EXPECT_EQ(check_cover(contents, read_file(folder.path() / "output.txt")), "")
            << "seed " << seed;
    }
}

} // namespace

namespace {

TEST(CommandLineRuns, HelpPrintsUsageAndRunsNothing)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    const process_result run = run_qmc(folder, "--help");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out.rfind("usage: qmc ", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "output.txt"));
}

TEST(CommandLineRuns, UnknownArgumentIsAUsageError)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    write_file(folder.path() / "output.txt", "kept\n");
    const process_result run = run_qmc(folder, "--cover=exact");
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err.rfind(native_lines("qmc: --cover: unknown value \"exact\" (greedy or minimal)\n"
                                   "usage: qmc "),
                      0),
        0u)
        << run.err;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), "kept\n");
}

TEST(CommandLineRuns, NoPauseEndsAfterTheTimeLine)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "0\n1\n2\n5\n6\n7\n");
    const process_result run = run_qmc(folder, "--no-pause --cover=greedy");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(report_before_time(run.out), report(6, 0, 3, "", 1, 6, 0, 5));
    EXPECT_EQ(run.out.find("Press any key"), std::string::npos);
    const std::string unit = native_lines(" sekund\n");
    EXPECT_EQ(run.out.substr(run.out.size() - unit.size()), unit);
}

TEST(CommandLineRuns, MinimalCoverReportsProofAndWritesFewerTerms)
{
    temp_folder folder;
    const std::string contents = "0\n1\n2\n5\n6\n7\n";
    write_file(folder.path() / "input.txt", contents);
    const process_result run = run_qmc(folder, "--cover=minimal");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(
        report_before_time(run.out),
        report(6, 0, 3, "", 1, 6, 0, 3) +
            native_lines(
                "Minimalnosc pokrycia udowodniona tak\nDolne ograniczenie liczby skladnikow 3\n"));
    EXPECT_EQ(run.out.substr(run.out.size() - kPrompt.size()), kPrompt);
    const std::string output = read_file(folder.path() / "output.txt");
    EXPECT_EQ(check_cover(contents, output), "");
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 3);
}

// Over random functions the minimal cover is correct and never larger than the default one.
TEST(CommandLineRuns, MinimalCoverIsNeverLargerThanGreedy)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const std::string contents = random_input(100 + seed, 6 + static_cast<int>(seed), 0.4, 0.1);
        temp_folder folder;
        write_file(folder.path() / "input.txt", contents);
        ASSERT_EQ(run_qmc(folder, "--no-pause").exit_status, 0);
        const std::string greedy = read_file(folder.path() / "output.txt");
        const process_result run = run_qmc(folder, "--no-pause --cover=minimal");
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const std::string minimal = read_file(folder.path() / "output.txt");
        SCOPED_TRACE("seed " + std::to_string(100 + seed));
        EXPECT_EQ(check_cover(contents, minimal), "");
        const long terms = std::count(minimal.begin(), minimal.end(), '\n');
        EXPECT_LE(terms, std::count(greedy.begin(), greedy.end(), '\n'));
        const long bound = report_number(run.out, "Dolne ograniczenie liczby skladnikow ");
        EXPECT_GE(bound, 0);
        EXPECT_LE(bound, terms);
    }
}

// The printed lower bound never exceeds the least number of terms, found by brute force over all
// prime implicants of small functions; a cover reported proven minimal has exactly that many terms,
// and so does the bound.
TEST(CommandLineRuns, MinimalCoverLowerBoundIsNeverAboveTheBruteForceMinimum)
{
    std::mt19937 rng(2718);
    int with_core = 0;
    for (int trial = 0, done = 0; done < 40; ++trial) {
        const brute_force::function f = brute_force::random_function(6, 0.4, 0.4, rng);
        const std::vector<std::uint16_t> care = f.care();
        if (care.size() > 30 || care.empty())
            continue;
        ++done;
        std::string contents;
        for (std::size_t m = 0; m < f.minterms.size(); ++m) {
            if (f.minterms[m] == brute_force::state::off)
                continue;
            if (f.minterms[m] == brute_force::state::dont_care)
                contents += 'x';
            contents += std::to_string(m);
            contents += '\n';
        }
        const int minimum =
            brute_force::brute_force_minimum(brute_force::primes_of(f), care, f.variables).first;
        temp_folder folder;
        write_file(folder.path() / "input.txt", contents);
        const process_result run = run_qmc(folder, "--no-pause --cover=minimal");
        ASSERT_EQ(run.exit_status, 0) << run.err;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", input:\n" + contents);
        const std::string output = read_file(folder.path() / "output.txt");
        EXPECT_EQ(check_cover(contents, output), "");
        const long terms = std::count(output.begin(), output.end(), '\n');
        const long bound = report_number(run.out, "Dolne ograniczenie liczby skladnikow ");
        EXPECT_LE(bound, minimum);
        EXPECT_LE(minimum, terms);
        if (run.out.find(native_lines("Minimalnosc pokrycia udowodniona tak\n")) !=
            std::string::npos) {
            EXPECT_EQ(terms, minimum);
            EXPECT_EQ(bound, minimum);
        }
        with_core += report_number(run.out, "Liczba implikantow istotnych ") < terms ? 1 : 0;
    }
    EXPECT_GE(with_core, 10); // the sample must go beyond essential implicants
}

} // namespace

namespace {

int entries_in(const std::filesystem::path& folder)
{
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

// Named files replace input.txt and output.txt entirely: neither is read or created.
TEST(FilePaths, InputAndOutputAreTheNamedFiles)
{
    temp_folder folder;
    std::filesystem::create_directory(folder.path() / "data");
    std::filesystem::create_directory(folder.path() / "out");
    write_file(folder.path() / "data" / "f.txt", "0\n1\n2\n5\n6\n7\n");
    write_file(folder.path() / "out" / "r.txt", "an earlier result\n");
    const process_result run = run_qmc(folder, "--no-pause --input=data/f.txt --output=out/r.txt");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(report_before_time(run.out), report(6, 0, 3, "", 1, 6, 0, 5));
    EXPECT_EQ(read_file(folder.path() / "out" / "r.txt"),
              native_lines(" a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n"));
    EXPECT_EQ(entries_in(folder.path()), 2) << "input.txt or output.txt appeared";
    EXPECT_EQ(entries_in(folder.path() / "out"), 1) << "a temporary file was left behind";
}

struct path_fault {
    const char* name;
    std::string arguments;
    std::string error_start; // what standard error starts with
};

void PrintTo(const path_fault& c, std::ostream* out) { *out << c.name; }

class PathFaults : public ::testing::TestWithParam<path_fault> {};

// Messages name the path as the command line gave it; output.txt, not named, stays untouched.
TEST_P(PathFaults, NameThePathAsGiven)
{
    temp_folder folder;
    std::filesystem::create_directory(folder.path() / "data");
    write_file(folder.path() / "data" / "f.txt", "1\n2\n3\n4\n5\n6\nX12\n");
    write_file(folder.path() / "data" / "g.txt", "1\n3\n");
    std::filesystem::create_directories(folder.path() / "out" / "f.pla");
    write_file(folder.path() / "data" / "f.pla", ".i 2\n.o 1\n0- 1\n1 1\n");
    write_file(folder.path() / "output.txt", "kept\n");
    const process_result run = run_qmc(folder, "--no-pause " + GetParam().arguments);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err.rfind(native_lines(GetParam().error_start), 0), 0u) << run.err;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), "kept\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "out" / "f.pla"));
    EXPECT_EQ(entries_in(folder.path() / "out"), 1) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathFaults,
    ::testing::Values(
        path_fault{"BadLine", "--input=data/f.txt",
                   "data/f.txt:7: invalid character 'X' in \"X12\" (a don't-care is marked with a "
                   "lower-case x)\n"},
        path_fault{"MissingInput", "--input=data/none.txt",
                   "cannot open \"data/none.txt\": No such file or directory\n"},
        path_fault{"OutputIsADirectory", "--input=data/g.txt --output=out/f.pla --format=pla",
                   "cannot write \"out/f.pla\": "},
        path_fault{"BadPlaCube", "--input=data/f.pla --input-format=pla",
                   "data/f.pla:4: cube \"11\" has 2 characters; .i 2 and one output need 3\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The variables of a PLA are its inputs, even where the listed minterms need fewer bits.
TEST(FilePaths, PlaInputKeepsItsInputCount)
{
    temp_folder folder;
    write_file(folder.path() / "f.pla", ".i 4\n.o 1\n.type fd\n0001 1\n0011 -\n.e\n");
    const process_result run =
        run_qmc(folder, "--no-pause --input-format=pla --input=f.pla --format=expr");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(report_before_time(run.out), report(2, 1, 4, "", 1, 1, 1, 1));
    EXPECT_EQ(read_file(folder.path() / "output.txt"), "f = a'b'd\n");
}

} // namespace
