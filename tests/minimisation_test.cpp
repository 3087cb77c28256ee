#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term.h"
#include "test_support.h"

namespace {

// A row's positions below `variables`, most significant first, as 0, 1 and - characters.
std::string pattern(int row)
{
    std::string text;
    for (int p = variables - 1; p >= 0; --p)
        text += tabela[row].bits[p] == kEliminated ? '-' : static_cast<char>('0' + tabela[row].bits[p]);
    return text;
}

std::vector<std::string> merged_rows()
{
    std::vector<std::string> rows;
    for (int r = minterms; r < licznik; ++r)
        rows.push_back(pattern(r));
    return rows;
}

std::vector<int> rows_with(std::uint8_t term::*flag)
{
    std::vector<int> rows;
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].*flag)
            rows.push_back(r);
    return rows;
}

TEST(Merging, TwoNeighboursGiveOneRowAndLoseTheirPrimeFlag)
{
    run_stages("0\n1\n");
    ASSERT_EQ(licznik, 3);
    EXPECT_EQ(pattern(2), "-");
    EXPECT_EQ(tabela[2].merges, 1);
    EXPECT_EQ(tabela[2].ones, 1);
    EXPECT_EQ(tabela[2].dc, 0);
    EXPECT_EQ(rows_with(&term::is_prime), std::vector<int>{2});
}

TEST(Merging, RowsFollowTheOrderOfTheirFirstParentPair)
{
    run_stages("0\n1\n2\n3\n");
    EXPECT_EQ(merged_rows(), (std::vector<std::string>{"0-", "-0", "-1", "1-", "--"}));
    EXPECT_EQ(tabela[8].merges, 2);
    EXPECT_EQ(rows_with(&term::is_prime), std::vector<int>{8});
    // A merged parent keeps its row and fields; only its prime flag changes.
    EXPECT_EQ(tabela[3].value, 3);
    EXPECT_EQ(tabela[3].ones, 2);
    EXPECT_EQ(pattern(3), "11");
}

TEST(Merging, RepeatedLinesGiveOneMergedRow)
{
    const std::string report = run_stages("0\n0\n1\n");
    EXPECT_EQ(merged_rows(), std::vector<std::string>{"-"});
    EXPECT_NE(report.find("Liczba implikantow prostych 1\n"), std::string::npos) << report;
    EXPECT_EQ(rows_with(&term::is_essential), std::vector<int>{3});
    EXPECT_EQ(rows_with(&term::in_cover), std::vector<int>{3});
}

TEST(Merging, DontCareRowsMergeButMergedRowsAreCare)
{
    run_stages("3\nx12\nx7\n");
    EXPECT_EQ(merged_rows(), std::vector<std::string>{"0-11"});
    EXPECT_EQ(tabela[3].dc, 0);
    EXPECT_EQ(rows_with(&term::is_prime), (std::vector<int>{1, 3}));
}

TEST(Merging, ProgressNumbersAppearAtEveryVisitWhileTheCountStaysAMultipleOf1000)
{
    std::string contents;
    for (int k = 0; k < 1000; ++k)
        contents += "0\n";
    const std::string report = run_stages(contents);
    std::string expected = "Sklejanie:)\n";
    for (int k = 0; k < 1000; ++k)
        expected += "1000\n";
    EXPECT_NE(report.find(expected + "Maksymalna"), std::string::npos);
}

std::vector<std::string> patterns_with(std::uint8_t term::*flag)
{
    std::vector<std::string> rows;
    for (int r : rows_with(flag))
        rows.push_back(pattern(r));
    return rows;
}

struct statistics_case {
    const char* contents;
    const char* report_after_merging;
    std::vector<std::string> essential;
    std::vector<std::string> cover;
};

void PrintTo(const statistics_case& c, std::ostream* out) { *out << ::testing::PrintToString(c.contents); }

class Statistics : public ::testing::TestWithParam<statistics_case> {};

TEST_P(Statistics, ReportAndFlags)
{
    const statistics_case& c = GetParam();
    const std::string report = run_stages(c.contents);
    EXPECT_EQ(report.substr(report.find("Maksymalna")), c.report_after_merging);
    EXPECT_EQ(patterns_with(&term::is_essential), c.essential);
    EXPECT_EQ(patterns_with(&term::in_cover), c.cover);
}

using rows = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(Cases, Statistics, ::testing::Values(
    // Every minterm has two candidates: nothing is essential, the level pass takes 5 rows.
    statistics_case{"0\n1\n2\n5\n6\n7\n",
        "Maksymalna liczba sklejen 1\nLiczba implikantow prostych 6\nLiczba implikantow istotnych 0\nPokrycie:)\n",
        {}, rows{"00-", "0-0", "-01", "-10", "1-1"}},
    // 10-- comes before 1--0 in the table, so it covers 8.
    statistics_case{"4\n8\nx9\n10\n11\n12\n14x\n15\n",
        "Maksymalna liczba sklejen 2\nLiczba implikantow prostych 4\nLiczba implikantow istotnych 2\nPokrycie:)\n",
        rows{"-100", "1-1-"}, rows{"-100", "10--", "1-1-"}},
    statistics_case{"0\n1\n",
        "Maksymalna liczba sklejen 1\nLiczba implikantow prostych 1\nLiczba implikantow istotnych 1\nPokrycie:)\n",
        rows{"-"}, rows{"-"}},
    // Nothing merges: every input row is its own essential implicant.
    statistics_case{"1\n2\n4\n8\n",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 4\nLiczba implikantow istotnych 4\nPokrycie:)\n",
        rows{"0001", "0010", "0100", "1000"}, rows{"0001", "0010", "0100", "1000"}},
    statistics_case{"3\nx12\n",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 2\nLiczba implikantow istotnych 1\nPokrycie:)\n",
        rows{"0011"}, rows{"0011"}},
    // Two rows name minterm 5: two candidates, neither essential; the first is taken.
    statistics_case{"5\n5\n10\n",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 3\nLiczba implikantow istotnych 1\nPokrycie:)\n",
        rows{"1010"}, rows{"0101", "1010"}},
    statistics_case{"x3\nx5\n",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 2\nLiczba implikantow istotnych 0\nPokrycie:)\n",
        {}, {}},
    // With no variable the cover test compares nothing: the first row covers every minterm.
    statistics_case{"0\n00\n0\n",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 3\nLiczba implikantow istotnych 0\nPokrycie:)\n",
        {}, rows{""}},
    statistics_case{"",
        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 0\nLiczba implikantow istotnych 0\nPokrycie:)\n",
        {}, {}}));

TEST(Cover, EssentialRowsComeFirstThenLargerImplicants)
{
    // Only -11 covers 7 and only 0-- covers 0: both essential, and together they cover all.
    run_stages("0\n1\n2\n3\n7\n");
    EXPECT_EQ(patterns_with(&term::in_cover), (std::vector<std::string>{"-11", "0--"}));
}

} // namespace
