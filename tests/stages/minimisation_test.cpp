#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "in_process_run.h"
#include "input_file.h"
#include "minimisation.h"
#include "reference_minimisation.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

// A row's positions below `variables`, most significant first, as 0, 1 and - characters.
std::string pattern(int row)
{
    std::string text;
    for (int p = variables - 1; p >= 0; --p)
        text +=
            tabela[row].bits[p] == kEliminated ? '-' : static_cast<char>('0' + tabela[row].bits[p]);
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

using Merging = term_table_test;

TEST_F(Merging, TwoNeighboursGiveOneRowAndLoseTheirPrimeFlag)
{
    run_stages("0\n1\n");
    ASSERT_EQ(licznik, 3);
    EXPECT_EQ(pattern(2), "-");
    EXPECT_EQ(tabela[2].merges, 1);
    EXPECT_EQ(tabela[2].ones, 1);
    EXPECT_EQ(tabela[2].dc, 0);
    EXPECT_EQ(rows_with(&term::is_prime), std::vector<int>{2});
}

// The table keeps the prime rows in the order the classic table holds them: by the first pair
// (upper row, lower row) that builds each, rows being in input order. The rows that merge
// further are counted, not kept.
TEST_F(Merging, PrimeRowsFollowTheOrderOfTheirFirstParentPair)
{
    run_stages("7\n6\n5\n2\n1\n0\n");
    EXPECT_EQ(merged_rows(), (std::vector<std::string>{"11-", "1-1", "-10", "-01", "0-0", "00-"}));
    run_stages("0\n1\n2\n3\n");
    EXPECT_EQ(merged_rows(), std::vector<std::string>{"--"});
    EXPECT_EQ(tabela[4].merges, 2);
    EXPECT_EQ(rows_with(&term::is_prime), std::vector<int>{4});
    // A merged input row keeps its row and fields; only its prime flag changes.
    EXPECT_EQ(tabela[3].value, 3);
    EXPECT_EQ(tabela[3].ones, 2);
    EXPECT_EQ(pattern(3), "11");
}

TEST_F(Merging, RepeatedLinesGiveOneMergedRow)
{
    const std::string report = run_stages("0\n0\n1\n");
    EXPECT_EQ(merged_rows(), std::vector<std::string>{"-"});
    EXPECT_NE(report.find("Liczba implikantow prostych 1\n"), std::string::npos) << report;
    EXPECT_EQ(rows_with(&term::is_essential), std::vector<int>{3});
    EXPECT_EQ(rows_with(&term::in_cover), std::vector<int>{3});
}

TEST_F(Merging, DontCareRowsMergeButMergedRowsAreCare)
{
    run_stages("3\nx12\nx7\n");
    EXPECT_EQ(merged_rows(), std::vector<std::string>{"0-11"});
    EXPECT_EQ(tabela[3].dc, 0);
    EXPECT_EQ(rows_with(&term::is_prime), (std::vector<int>{1, 3}));
}

TEST_F(Merging, ProgressNumbersAppearAtEveryVisitWhileTheCountStaysAMultipleOf1000)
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

void PrintTo(const statistics_case& c, std::ostream* out)
{
    *out << ::testing::PrintToString(c.contents);
}

class Statistics : public term_table_param_test<statistics_case> {};

TEST_P(Statistics, ReportAndFlags)
{
    const statistics_case& c = GetParam();
    const std::string report = run_stages(c.contents);
    EXPECT_EQ(report.substr(report.find("Maksymalna")), c.report_after_merging);
    EXPECT_EQ(patterns_with(&term::is_essential), c.essential);
    EXPECT_EQ(patterns_with(&term::in_cover), c.cover);
}

using rows = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, Statistics,
    ::testing::Values(
        // Every minterm has two candidates: nothing is essential, the level pass takes 5 rows.
        statistics_case{"0\n1\n2\n5\n6\n7\n",
                        "Maksymalna liczba sklejen 1\nLiczba implikantow prostych 6\nLiczba "
                        "implikantow istotnych 0\nPokrycie:)\n",
                        {},
                        rows{"00-", "0-0", "-01", "-10", "1-1"}},
        // 10-- comes before 1--0 in the table, so it covers 8.
        statistics_case{"4\n8\nx9\n10\n11\n12\n14x\n15\n",
                        "Maksymalna liczba sklejen 2\nLiczba implikantow prostych 4\nLiczba "
                        "implikantow istotnych 2\nPokrycie:)\n",
                        rows{"-100", "1-1-"}, rows{"-100", "10--", "1-1-"}},
        statistics_case{"0\n1\n",
                        "Maksymalna liczba sklejen 1\nLiczba implikantow prostych 1\nLiczba "
                        "implikantow istotnych 1\nPokrycie:)\n",
                        rows{"-"}, rows{"-"}},
        // Nothing merges: every input row is its own essential implicant.
        statistics_case{"1\n2\n4\n8\n",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 4\nLiczba "
                        "implikantow istotnych 4\nPokrycie:)\n",
                        rows{"0001", "0010", "0100", "1000"}, rows{"0001", "0010", "0100", "1000"}},
        statistics_case{"3\nx12\n",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 2\nLiczba "
                        "implikantow istotnych 1\nPokrycie:)\n",
                        rows{"0011"}, rows{"0011"}},
        // Two rows name minterm 5: two candidates, neither essential; the first is taken.
        statistics_case{"5\n5\n10\n",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 3\nLiczba "
                        "implikantow istotnych 1\nPokrycie:)\n",
                        rows{"1010"}, rows{"0101", "1010"}},
        statistics_case{"x3\nx5\n",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 2\nLiczba "
                        "implikantow istotnych 0\nPokrycie:)\n",
                        {},
                        {}},
        // With no variable the cover test compares nothing: the first row covers every minterm.
        statistics_case{"0\n00\n0\n",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 3\nLiczba "
                        "implikantow istotnych 0\nPokrycie:)\n",
                        {},
                        rows{""}},
        statistics_case{"",
                        "Maksymalna liczba sklejen 0\nLiczba implikantow prostych 0\nLiczba "
                        "implikantow istotnych 0\nPokrycie:)\n",
                        {},
                        {}}));

using Cover = term_table_test;

TEST_F(Cover, EssentialRowsComeFirstThenLargerImplicants)
{
    // Only -11 covers 7 and only 0-- covers 0: both essential, and together they cover all.
    run_stages("0\n1\n2\n3\n7\n");
    EXPECT_EQ(patterns_with(&term::in_cover), (std::vector<std::string>{"-11", "0--"}));
}

// A second call gives the same cover as the first: flags an earlier choice left do not count.
TEST_F(Cover, RepeatedChoiceGivesTheSameRows)
{
    run_stages("0\n1\n2\n5\n6\n7\n");
    const std::vector<std::string> first = patterns_with(&term::in_cover);
    ASSERT_EQ(first.size(), 5u);
    for (int r = 0; r < licznik; ++r)
        tabela[r].in_cover = tabela[r].is_prime; // as if every prime had been chosen before
    choose_table_order_cover();
    EXPECT_EQ(patterns_with(&term::in_cover), first);
}

} // namespace

namespace {

// Everything a run leaves behind: the report, the fields of the rows the later stages read (the
// input rows and the prime merged rows; the fast merge keeps no others), the counters and the
// output bytes, or the fault that ended it.
struct run_state {
    std::string report;
    std::string fault;
    std::vector<std::string> rows;
    int table_rows = 0;
    int merged_rows_not_prime = 0;
    std::string counters;
    std::string output;
};

run_state run_and_record(const std::string& contents, const stage_table& which)
{
    run_state state;
    try {
        state.report = run_stages(contents, which);
    } catch (const run_error& error) {
        run_stages(contents, which, &state.report);
        state.fault = error.what();
    }
    state.table_rows = licznik;
    for (int r = 0; r < licznik; ++r) {
        const term& t = tabela[r];
        if (r >= minterms && t.is_prime != 1) {
            ++state.merged_rows_not_prime;
            continue;
        }
        std::string row =
            std::to_string(state.rows.size()) + ": dc " + std::to_string(t.dc) + " prime " +
            std::to_string(t.is_prime) + " essential " + std::to_string(t.is_essential) + " ones " +
            std::to_string(t.ones) + " value " + std::to_string(t.value) + " merges " +
            std::to_string(t.merges) + " cover " + std::to_string(t.in_cover) + " bits ";
        for (auto position : t.bits)
            row += static_cast<char>('0' + position);
        state.rows.push_back(row);
    }
    state.counters = "minterms " + std::to_string(minterms) + " variables " +
                     std::to_string(variables) + " proste " + std::to_string(proste) + " sklejen " +
                     std::to_string(sklejen);
    state.output = formatted_output();
    return state;
}

struct random_case {
    unsigned seed;
    int variables;
    double density;
    double dc_share;
};

// Seeded random functions of 0 to 16 variables, sparse and dense, with and without don't-cares;
// dense ones only where the reference stays fast, and a few that pass several multiples of 1000
// rows, so progress lines are compared too.
std::vector<random_case> random_cases()
{
    std::vector<random_case> cases;
    const double densities[] = {0.05, 0.3, 0.6, 0.95};
    const double dc_shares[] = {0.0, 0.1, 0.4};
    unsigned seed = 1;
    for (int variables = 0; variables <= 16; ++variables)
        for (double density : densities)
            for (double dc_share : dc_shares) {
                // Keep the reference, which is quadratic in the table, within a fraction of a
                // second.
                const double lines = density * (1 << variables);
                if (lines > 700)
                    continue;
                cases.push_back({seed++, variables, density, dc_share});
            }
    for (unsigned k = 0; k < 6; ++k)
        cases.push_back({1000 + k, 10, 0.4 + 0.05 * k, 0.1});
    return cases;
}

using FastStages = term_table_test;

TEST_F(FastStages, AgreeWithTheReferenceOnRandomFunctions)
{
    int largest_table = 0;
    for (const random_case& c : random_cases()) {
        const std::string contents = random_input(c.seed, c.variables, c.density, c.dc_share);
        const run_state reference = run_and_record(contents, reference_stages());
        const run_state fast = run_and_record(contents, fast_stages());
        const std::int32_t fast_classic_rows = classic_table_rows();
        largest_table = std::max(largest_table, reference.table_rows);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.variables) +
                     " variables, density " + std::to_string(c.density));
        ASSERT_EQ(fast.fault, reference.fault);
        ASSERT_EQ(fast.report, reference.report);
        ASSERT_EQ(fast.counters, reference.counters);
        ASSERT_EQ(fast.rows, reference.rows);
        ASSERT_EQ(fast.merged_rows_not_prime, 0);
        ASSERT_EQ(fast_classic_rows, reference.fault.empty() ? reference.table_rows : -1);
        ASSERT_EQ(fast.output, reference.output);
        ASSERT_EQ(check_cover(contents, fast.output), "");
    }
    EXPECT_GT(largest_table, 3000) << "no case reached the progress lines";
}

TEST_F(FastStages, CoverIsCorrectOnLargeRandomFunctions)
{
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const int variables = 11 + static_cast<int>(seed % 6);
        const double density = (seed % 3 + 1) * 0.15;
        const std::string contents = random_input(seed, variables, density, 0.05);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(variables) +
                     " variables");
        run_stages(contents);
        ASSERT_EQ(check_cover(contents, formatted_output()), "");
    }
}

TEST_F(Merging, FillsTheTableToItsLastRow)
{
    const std::string report = run_stages(full_table_input(false));
    EXPECT_EQ(classic_table_rows(), kTableRows);
    EXPECT_NE(report.find("\n100000\nMaksymalna liczba sklejen "), std::string::npos);
    EXPECT_EQ(check_cover(full_table_input(false), formatted_output()), "");
}

// The pipeline sends such an input past the classic merge (prime_rows.h); the merge itself stops
// where the classic table would be full.
TEST_F(Merging, FullTableIsAFault)
{
    const std::string contents = full_table_input(true);
    load_input(contents.data(), contents.size());
    captured_output report;
    ust_poczatkowe();
    zmienne();
    try {
        sklejanie();
        FAIL() << "a table of " << licznik << " rows was accepted";
    } catch (const run_error& error) {
        EXPECT_STREQ(error.what(), "the term table is full (100000 rows)");
        EXPECT_EQ(error.exit_status(), 1);
    }
    EXPECT_NE(report.text().find("\n99000\n"), std::string::npos) << "progress lines stopped early";
    EXPECT_EQ(classic_table_rows(), -1);
}

} // namespace
