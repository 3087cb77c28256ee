// The merge without the table of every implicant, against the classic merge where both can run,
// and on functions past the classic table's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "input_file.h"
#include "in_process_run.h"
#include "minimisation.h"
#include "pipeline.h"
#include "pla_input.h"
#include "prime_rows.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

// The prime rows in table order, each as its merge count and positions, and the report without
// its progress lines (the classic merge's alone).
struct prime_run {
    std::vector<std::string> prime_rows;
    std::vector<int> essential_rows;
    std::string report;
    std::string output;
};

prime_run run_with(const std::string& contents, void (*merge)())
{
    prime_run run;
    const std::string report = run_stages(contents, stage_table{merge, &essential, &pokrycie});
    for (int r = 0; r < licznik; ++r) {
        if (tabela[r].is_prime != 1)
            continue;
        std::string row = std::to_string(tabela[r].merges) + ":";
        for (int p = variables - 1; p >= 0; --p)
            row += static_cast<char>('0' + tabela[r].bits[p]);
        run.prime_rows.push_back(row);
        if (tabela[r].is_essential)
            run.essential_rows.push_back(static_cast<int>(run.prime_rows.size()) - 1);
    }
    std::size_t start = 0;
    for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = report.substr(start, end - start);
        if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos)
            run.report += line + "\n";
    }
    run.output = formatted_output();
    return run;
}

using PrimeRows = term_table_test;

// Shuffled, repeated and don't-care lines, so that the order of the input rows is no order of the
// minterms: the classic order of the prime rows must come out of the input rows alone.
TEST_F(PrimeRows, AgreeWithTheClassicMergeWhereBothRun)
{
    unsigned seed = 1;
    for (int variables = 0; variables <= 13; ++variables)
        for (const double density : {0.05, 0.3, 0.6, 0.9})
            for (const double dc_share : {0.0, 0.3}) {
                if (density * (1 << variables) > 4000)
                    continue;
                const std::string contents = random_input(seed++, variables, density, dc_share);
                SCOPED_TRACE(std::to_string(variables) + " variables, density " +
                             std::to_string(density) + ", seed " + std::to_string(seed - 1));
                const prime_run classic = run_with(contents, &sklejanie);
                const prime_run generated = run_with(contents, &append_prime_rows);
                ASSERT_EQ(generated.prime_rows, classic.prime_rows);
                ASSERT_EQ(generated.essential_rows, classic.essential_rows);
                ASSERT_EQ(generated.report, classic.report);
                ASSERT_EQ(generated.output, classic.output);
            }
}

// The input that fills the classic table to its last row keeps the classic merge and its progress
// lines; one row more, and the classic merge is undone for the generated primes, without a trace
// of it in the report.
TEST_F(PrimeRows, ClassicMergeRunsWhereTheTableHoldsIt)
{
    const std::string filled = run_stages(full_table_input(false));
    EXPECT_NE(filled.find("\n99000\n"), std::string::npos);
    EXPECT_NE(filled.find("\n100000\nMaksymalna liczba sklejen "), std::string::npos);
    const std::string past = run_stages(full_table_input(true));
    EXPECT_LT(licznik, kTableRows);
    EXPECT_NE(past.find("\nSklejanie:)\nMaksymalna liczba sklejen "), std::string::npos)
        << past.substr(0, 300);
    EXPECT_EQ(check_cover(full_table_input(true), formatted_output()), "");
}

// Past the classic table's limits: more lines than it takes, more rows than it holds, a dense
// function, and don't-cares with no care minterm. The result is the listed function.
TEST_F(PrimeRows, FunctionsPastTheClassicLimitsAreMinimised)
{
    std::string all_of_16;
    for (int m = 0; m < 65536; ++m)
        all_of_16 += std::to_string(m) + "\n";
    std::string dont_cares_only;
    for (int m = 0; m < 16384; ++m) {
        // (Appended piece by piece: g++ 12 warns falsely on the sum of three strings here.)
        dont_cares_only += 'x';
        dont_cares_only += std::to_string(m) + "\n";
    }
    struct past_limits {
        const char* name;
        std::string contents;
        int terms;
    };
    const past_limits cases[] = {
        {"EveryMintermOf16Variables", all_of_16, 1},
        {"OneRowMoreThanTheTable", full_table_input(true), -1},
        {"Dense16Variables", random_input(7, 16, 0.9, 0.05), -1},
        {"DontCaresOnly", dont_cares_only, 0},
    };
    for (const past_limits& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = run_stages(c.contents);
        EXPECT_EQ(report.find("\n1000\n"), std::string::npos) << "no progress lines past limits";
        const std::string output = formatted_output();
        EXPECT_EQ(check_cover(c.contents, output), "");
        if (c.terms >= 0) {
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), c.terms);
        }
    }
}

// Runs the stages on PLA contents, as run_stages does on a minterm list; returns the report.
std::string run_pla_stages(const std::string& pla)
{
    reset_term_table();
    captured_output report;
    pipeline_scope scope;
    scope.input_contents = pla;
    scope.stop_after = last_stage::checked_cover;
    run_options options;
    options.input = input_format::pla;
    run_pipeline(options, fast_stages(), scope);
    return report.text();
}

// A PLA past the classic table's limits is read without input rows; its report, prime rows and
// output are those of its expanded minterm list read with them.
TEST_F(PrimeRows, LargePlaWithoutInputRowsRunsAsItsMintermList)
{
    std::mt19937 random(11);
    // Each lists its last minterm, so that its list has as many variables as it has inputs.
    std::vector<std::string> plas = {
        ".i 16\n.o 1\n0--------------- 1\n1111111111111111 -\n",
        ".i 16\n.o 1\n0--------------- 1\n1-------------1- -\n",
        ".i 15\n.o 1\n.type fr\n000000000000000 0\n111111111111111 1\n"};
    for (int k = 0; k < 4; ++k) {
        std::string pla = ".i 16\n.o 1\n1111111111111111 1\n";
        for (int cube = 0; cube < 40; ++cube) {
            for (int p = 0; p < 16; ++p)
                pla += "01---"[random() % 5];
            pla += cube % 7 == 0 ? " -\n" : " 1\n";
        }
        plas.push_back(pla);
    }
    for (const std::string& pla : plas) {
        SCOPED_TRACE(pla.substr(0, 60));
        const std::string report = run_pla_stages(pla);
        ASSERT_EQ(minterms, 0) << "read with input rows";
        const std::string output = formatted_output();
        const int rows = licznik;
        pla_reader reader("f.pla");
        reader.feed(pla.data(), pla.size());
        const std::string list = minterm_list(reader.finish());
        const std::string list_report = run_stages(list);
        EXPECT_EQ(report, list_report);
        EXPECT_EQ(output, formatted_output());
        EXPECT_EQ(rows - licznik + minterms, 0) << "rows besides the input rows";
        EXPECT_EQ(check_cover(list, output), "");
    }
}

} // namespace
