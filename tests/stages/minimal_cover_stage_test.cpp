// The minimal cover as a stage over the term table: which rows it marks, what it reports as proven
// and the bound it leaves, at the default budget and at others.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "in_process_run.h"
#include "minimal_cover.h"
#include "minimal_cover_stage.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

using MinimalCoverStage = term_table_test;

std::vector<int> rows_in_cover()
{
    std::vector<int> rows;
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].in_cover)
            rows.push_back(r);
    return rows;
}

// (terms, literals) of the given rows.
std::pair<long long, long long> size_of(const std::vector<int>& rows)
{
    std::pair<long long, long long> size{0, 0};
    for (int r : rows) {
        ++size.first;
        size.second += variables - tabela[r].merges;
    }
    return size;
}

// Runs the stage with its report discarded; returns what it returns.
bool run_minimal_cover_stage(const minimal_cover_params& params)
{
    captured_output report;
    const bool proven = pokrycie_minimalne(params);
    EXPECT_EQ(report.text(), "Pokrycie:)\n");
    return proven;
}

// At a budget of 0 the search gets no literal improvement, and here its greedy choice takes a
// four-literal term where the stage's greedy cover (essential rows first, then the largest terms
// in table order) takes a three-literal one: the stage keeps its greedy cover.
TEST_F(MinimalCoverStage, KeepsTheGreedyCoverWhenTheSearchEndsWithALargerOne)
{
    const std::string input = "11\n10\n3\n1\n8\n4\n9\n2\n5\n";
    run_stages(input);
    const std::vector<int> greedy = rows_in_cover();

    const cover_search_input in = cover_search_input_of_table();
    const minimal_cover_result search =
        minimal_cover(in.primes, in.care, variables, {.work_budget = 0});
    std::vector<int> search_rows;
    for (int chosen : search.chosen)
        search_rows.push_back(in.rows[chosen]);
    ASSERT_LT(size_of(greedy), size_of(search_rows)); // the case this test is about

    EXPECT_FALSE(run_minimal_cover_stage({.work_budget = 0}));
    EXPECT_EQ(rows_in_cover(), greedy);
    EXPECT_LE(minimal_cover_lower_bound(), static_cast<int>(greedy.size()));
    EXPECT_EQ(check_cover(input, formatted_output()), "");

    // With any work at all the search finds a cover as small and proves it.
    EXPECT_TRUE(run_minimal_cover_stage({}));
    EXPECT_EQ(size_of(rows_in_cover()), size_of(greedy));
    EXPECT_EQ(minimal_cover_lower_bound(), static_cast<int>(greedy.size()));
}

// At every budget the stage marks a valid cover no larger than the greedy one; the bound never
// exceeds the terms written and equals them when the cover is proven. The functions have cyclic
// cores that a budget of 0 cannot settle.
TEST_F(MinimalCoverStage, ValidCoverAtEveryBudgetProvenOnlyWithWork)
{
    struct case_t {
        unsigned seed;
        int variables;
        double density, dc_share;
    };
    const case_t cases[] = {{5, 8, 0.5, 0.1}, {6, 9, 0.4, 0.1}, {7, 10, 0.5, 0.05}};
    for (const case_t& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const std::string input = random_input(c.seed, c.variables, c.density, c.dc_share);
        run_stages(input);
        const auto greedy = size_of(rows_in_cover());

        EXPECT_FALSE(run_minimal_cover_stage({.work_budget = 0}));
        const auto at_zero = size_of(rows_in_cover());
        EXPECT_EQ(check_cover(input, formatted_output()), "");
        EXPECT_LE(at_zero, greedy);
        EXPECT_LT(minimal_cover_lower_bound(), at_zero.first);

        EXPECT_TRUE(run_minimal_cover_stage({}));
        const auto full = size_of(rows_in_cover());
        EXPECT_EQ(check_cover(input, formatted_output()), "");
        EXPECT_LE(full, at_zero);
        EXPECT_EQ(minimal_cover_lower_bound(), full.first);
    }
}

// The stage with no arguments is the stage with the default parameters.
TEST_F(MinimalCoverStage, NoArgumentsMeansTheDefaultParameters)
{
    const std::string input = random_input(11, 9, 0.5, 0.1);
    run_stages(input);
    bool proven = false;
    {
        const captured_output discarded;
        proven = pokrycie_minimalne();
    }
    const std::vector<int> rows = rows_in_cover();
    const int bound = minimal_cover_lower_bound();

    run_stages(input);
    EXPECT_EQ(run_minimal_cover_stage(minimal_cover_params{}), proven);
    EXPECT_EQ(rows_in_cover(), rows);
    EXPECT_EQ(minimal_cover_lower_bound(), bound);
}

// The precondition on the search's input holds in the library as the program links it (built
// without assertions in a release build), not only in the suite's checked copy.
TEST(MinimalCoverInTheLibrary, RejectsACareMintermWithoutAPrime)
{
    EXPECT_THROW(minimal_cover({{0, 0}}, {0, 3}, 2), std::invalid_argument);
}

} // namespace
