// Runs the built qmc in a fresh folder with standard input from /dev/null.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "test_support.h"

namespace {

struct run_result {
    int status;
    std::string out;
    std::string err;
};

const std::string kPrompt = "Press any key to continue . . . \n";

run_result run_qmc(const temp_folder& folder, const std::string& arguments = "")
{
    const std::string dir = folder.path().string();
    const std::string command = "cd '" + dir + "' && '" QMC_BINARY "' " + arguments +
                                " </dev/null >'" + dir + "/../" + folder.path().filename().string() +
                                ".out' 2>'" + dir + "/../" + folder.path().filename().string() + ".err'";
    const int raw = std::system(command.c_str());
    const std::filesystem::path base = folder.path().parent_path() / folder.path().filename();
    run_result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(base.string() + ".out"),
                      read_file(base.string() + ".err")};
    std::filesystem::remove(base.string() + ".out");
    std::filesystem::remove(base.string() + ".err");
    return result;
}

// The report up to the time line, which varies from run to run.
std::string report_before_time(const std::string& out)
{
    return out.substr(0, out.find("\nCzas wykonywania programu "));
}

std::string report(int lines, int dc, int variables, const std::string& progress, int max_merges,
                   int primes, int essential, int terms)
{
    return "Liczba lini w pliku wejsciowym " + std::to_string(lines) + "\nLiczba DC " +
           std::to_string(dc) + "\nLiczba zmiennych " + std::to_string(variables) +
           "\nSklejanie:)\n" + progress + "Maksymalna liczba sklejen " + std::to_string(max_merges) +
           "\nLiczba implikantow prostych " + std::to_string(primes) +
           "\nLiczba implikantow istotnych " + std::to_string(essential) +
           "\nPokrycie:)\nLiczba skladnikow wyjsciowych " + std::to_string(terms) + "\n";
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
    const run_result run = run_qmc(folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(report_before_time(run.out), GetParam().report);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoodRuns, ::testing::Values(
    good_run{"0\n1\n2\n5\n6\n7\n", report(6, 0, 3, "", 1, 6, 0, 5),
             " a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n"},
    good_run{"4\n8\nx9\n10\n11\n12\n14x\n15\n", report(8, 2, 4, "", 2, 4, 2, 3),
             "    b  c' d'\n a  b'      \n a     c    \n"},
    good_run{"0\n0\n1\n", report(3, 0, 1, "", 1, 1, 1, 1), "   \n"},
    good_run{"1\n2\n4\n8\n", report(4, 0, 4, "", 0, 4, 4, 4),
             " a' b' c' d \n a' b' c  d'\n a' b  c' d'\n a  b' c' d'\n"},
    good_run{"3\nx4\n7\n", report(3, 1, 3, "", 1, 2, 1, 1), "    b  c \n"},
    good_run{"", report(0, 0, 0, "", 0, 0, 0, 0), ""},
    good_run{"\r\n  3\r\nx4 \r\n\t\r\n7", report(3, 1, 3, "", 1, 2, 1, 1), "    b  c \n"}));

TEST(EndToEnd, TimeLineInWholeMillisecondsThenThePrompt)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    const run_result run = run_qmc(folder);
    const std::string tail = run.out.substr(report_before_time(run.out).size());
    // Five decimals of seconds from a millisecond count: the last two are always 0.
    const std::regex time_line("\nCzas wykonywania programu [0-9]+\\.[0-9]{3}00 sekund\n");
    ASSERT_GT(tail.size(), kPrompt.size());
    EXPECT_TRUE(std::regex_match(tail.substr(0, tail.size() - kPrompt.size()), time_line)) << tail;
    EXPECT_EQ(tail.substr(tail.size() - kPrompt.size()), kPrompt);
}

struct failed_run {
    const char* name;
    std::string input;  // written as input.txt unless the case makes input.txt itself
    std::string report; // stdout before the prompt
    std::string error;  // the whole of stderr
};

void PrintTo(const failed_run& c, std::ostream* out) { *out << c.name; }

class FailedRuns : public ::testing::TestWithParam<failed_run> {};

TEST_P(FailedRuns, ReportTheFaultAndLeaveOutputAlone)
{
    const failed_run& c = GetParam();
    temp_folder folder;
    const std::string old_output = "an earlier result\r\n";
    write_file(folder.path() / "output.txt", old_output);
    if (c.input == "<directory>")
        std::filesystem::create_directory(folder.path() / "input.txt");
    else if (c.input != "<missing>")
        write_file(folder.path() / "input.txt", c.input);

    const run_result run = run_qmc(folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, c.report + kPrompt);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), old_output);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++entries;
    EXPECT_EQ(entries, c.input == "<missing>" ? 1 : 2) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRuns, ::testing::Values(
    failed_run{"Missing", "<missing>", "", "cannot open \"input.txt\": No such file or directory\n"},
    failed_run{"Directory", "<directory>", "", "cannot read \"input.txt\": Is a directory\n"},
    failed_run{"UpperCaseX", "1\n2\nX12\n", "",
               "input.txt:3: invalid character 'X' in \"X12\" (a don't-care is marked with a lower-case x)\n"},
    failed_run{"OutOfRange", "1\n\n70000\n", "", "input.txt:3: minterm 70000 is out of range 0..65535\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EndToEnd, UnwritableOutputIsAnErrorAfterTheReport)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n3\n");
    std::filesystem::create_directory(folder.path() / "output.txt");
    const run_result run = run_qmc(folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("cannot write \"output.txt\": ", 0), 0u) << run.err;
    const std::string full = report(2, 0, 2, "", 1, 1, 1, 1);
    EXPECT_EQ(run.out, full.substr(0, full.find("Liczba skladnikow")) + kPrompt);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "output.txt"));
}

TEST(EndToEnd, NewOutputGetsTheUsualPermissions)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", "1\n");
    const mode_t mask = ::umask(022);
    run_qmc(folder);
    ::umask(mask);
    struct stat info;
    ASSERT_EQ(::stat((folder.path() / "output.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

} // namespace
