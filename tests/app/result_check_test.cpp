#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"
#include "result_check.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

int first_chosen_row()
{
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].in_cover)
            return r;
    return -1;
}

std::string verify_fault()
{
    try {
        verify_result();
    } catch (const run_error& error) {
        EXPECT_EQ(error.exit_status(), 2);
        return error.what();
    }
    return "";
}

using CoverCheck = term_table_test;

TEST_F(CoverCheck, AcceptsTheStagesResults)
{
    for (const char* contents : {"0\n1\n2\n5\n6\n7\n", "4\n8\nx9\n10\n11\n12\n14x\n15\n", "",
                                 "x3\n", "0\n0\n", "5\nx5\n", "65535\n0\n"}) {
        run_stages(contents);
        EXPECT_EQ(verify_fault(), "") << contents;
    }
    for (unsigned seed = 1; seed <= 10; ++seed) {
        run_stages(random_input(seed, 12, 0.4, 0.1));
        EXPECT_EQ(verify_fault(), "") << "seed " << seed;
    }
}

TEST_F(CoverCheck, FiresWhenAChosenRowIsDropped)
{
    run_stages("1\n2\n4\n8\n");
    tabela[first_chosen_row()].in_cover = 0;
    EXPECT_EQ(verify_fault(), "internal error: the chosen terms leave care minterm 1 uncovered");
}

TEST_F(CoverCheck, FiresWhenAChosenRowCoversAnUnlistedMinterm)
{
    run_stages("3\nx7\n12\n");
    term& merged = tabela[minterms]; // 0-11, chosen for 3
    ASSERT_EQ(merged.in_cover, 1);
    merged.bits[3] = kEliminated; // now --11, which covers 11 as well
    EXPECT_EQ(verify_fault(),
              "internal error: the chosen terms cover minterm 11, which the input does not list");
}

TEST_F(CoverCheck, DontCaresMayBeCoveredButNeedNotBe)
{
    run_stages("3\nx7\n");
    const int chosen = first_chosen_row();
    ASSERT_EQ(tabela[chosen].bits[2], kEliminated); // 0-11 takes the don't-care 7 along
    EXPECT_EQ(verify_fault(), "");
    tabela[chosen].bits[2] = 0; // 0011 alone
    EXPECT_EQ(verify_fault(), "");
}

} // namespace
