// minimal_table_cover: the fewest rows, then the fewest literals, of tables given by their rows,
// against every subset of the rows; and its arguments' edge cases.
#include "minimal_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

struct random_rows {
    std::vector<std::vector<int>> columns;
    std::vector<int> literals;
};

// `rows` rows of 1 to 4 of `columns` columns each and 1 to 6 literals, then a row of one column
// for each column no row holds; some rows empty.
random_rows random_table(int columns, int rows, std::mt19937& rng)
{
    random_rows table;
    for (int r = 0; r < rows; ++r) {
        std::vector<int> row;
        const int size = static_cast<int>(rng() % 5);
        for (int k = 0; k < size; ++k)
            row.push_back(static_cast<int>(rng() % static_cast<unsigned>(columns)));
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        table.columns.push_back(row);
        table.literals.push_back(1 + static_cast<int>(rng() % 6));
    }
    for (int c = 0; c < columns; ++c)
        if (std::none_of(table.columns.begin(), table.columns.end(), [&](const auto& row) {
                return std::find(row.begin(), row.end(), c) != row.end();
            })) {
            table.columns.push_back({c});
            table.literals.push_back(1 + static_cast<int>(rng() % 6));
        }
    return table;
}

// The fewest rows and then literals of a cover, over every subset of the rows.
std::pair<int, int> fewest_rows_then_literals(const random_rows& table, int columns)
{
    const std::size_t rows = table.columns.size();
    std::pair<int, int> best{1 << 20, 0};
    for (unsigned subset = 0; subset < (1u << rows); ++subset) {
        std::vector<char> covered(static_cast<std::size_t>(columns), 0);
        std::pair<int, int> cost{0, 0};
        for (std::size_t r = 0; r < rows; ++r)
            if ((subset >> r) & 1u) {
                ++cost.first;
                cost.second += table.literals[r];
                for (int c : table.columns[r])
                    covered[static_cast<std::size_t>(c)] = 1;
            }
        if (std::all_of(covered.begin(), covered.end(), [](char c) { return c != 0; }))
            best = std::min(best, cost);
    }
    return best;
}

TEST(MinimalTableCover, FewestRowsThenLiteralsOfRandomTables)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int columns = 1 + static_cast<int>(rng() % 12);
        const random_rows table = random_table(columns, 2 + static_cast<int>(rng() % 10), rng);
        const minimal_cover_result result =
            minimal_table_cover(table.columns, table.literals, columns);
        std::vector<char> covered(static_cast<std::size_t>(columns), 0);
        int literals = 0;
        for (int r : result.chosen) {
            ASSERT_FALSE(table.columns[static_cast<std::size_t>(r)].empty()) << "trial " << trial;
            literals += table.literals[static_cast<std::size_t>(r)];
            for (int c : table.columns[static_cast<std::size_t>(r)])
                covered[static_cast<std::size_t>(c)] = 1;
        }
        ASSERT_TRUE(std::all_of(covered.begin(), covered.end(), [](char c) { return c != 0; }))
            << "trial " << trial;
        ASSERT_TRUE(std::is_sorted(result.chosen.begin(), result.chosen.end()));
        const std::pair<int, int> minimum = fewest_rows_then_literals(table, columns);
        EXPECT_TRUE(result.proven_minimal) << "trial " << trial;
        EXPECT_EQ(static_cast<int>(result.chosen.size()), minimum.first) << "trial " << trial;
        EXPECT_EQ(literals, minimum.second) << "trial " << trial;
        EXPECT_EQ(result.terms_lower_bound, minimum.first) << "trial " << trial;
    }
}

TEST(MinimalTableCover, ColumnWithoutARowIsRejectedByNumber)
{
    try {
        minimal_table_cover({{0}, {}, {0, 2}}, {1, 1, 1}, 4);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "minimal_cover: column 1 has no prime");
    }
}

TEST(MinimalTableCover, NoColumnsChooseNothing)
{
    const minimal_cover_result result = minimal_table_cover({{}, {}}, {2, 3}, 0);
    EXPECT_TRUE(result.chosen.empty());
    EXPECT_TRUE(result.proven_minimal);
    EXPECT_EQ(result.terms_lower_bound, 0);
}

} // namespace

// The first reduction with work of its own: at a budget of 0 for the rest, it still takes the rows
// that essential columns and dominance settle, which it takes none of when it shares that budget.
TEST(MinimalTableCover, FirstReductionWithWorkOfItsOwnRunsAtABudgetOfZero)
{
    const std::vector<std::vector<int>> rows = {{0, 1}, {1}, {2}, {1, 2}};
    const std::vector<int> literals = {2, 1, 1, 3};
    minimal_cover_params starved;
    starved.work_budget = 0;
    minimal_cover_stats shared;
    EXPECT_EQ(minimal_table_cover(rows, literals, 3, starved, &shared).chosen,
              (std::vector<int>{0, 2}));
    EXPECT_EQ(shared.essential, 0);
    minimal_cover_params apart = starved;
    apart.first_reduction_work = 1000;
    minimal_cover_stats own;
    const minimal_cover_result reduced = minimal_table_cover(rows, literals, 3, apart, &own);
    EXPECT_EQ(own.essential, 2);
    EXPECT_TRUE(reduced.proven_minimal);
    EXPECT_EQ(reduced.chosen, (std::vector<int>{0, 2}));
}

// A budget in proportion to what the reduction leaves: an odd cycle of seven columns, each row
// covering two neighbours, has no cover of fewer than four rows, which the independent columns (3)
// do not prove; at a budget of 0 the search does not run, and with work per core entry it proves 4.
TEST(MinimalTableCover, WorkPerCoreEntryGrowsTheBudgetWithTheCore)
{
    std::vector<std::vector<int>> cycle;
    for (int c = 0; c < 7; ++c)
        cycle.push_back(c < 6 ? std::vector<int>{c, c + 1} : std::vector<int>{0, 6});
    const std::vector<int> literals(cycle.size(), 1);
    minimal_cover_params starved;
    starved.work_budget = 0;
    starved.first_reduction_work = 1000;
    const minimal_cover_result unproven = minimal_table_cover(cycle, literals, 7, starved);
    EXPECT_FALSE(unproven.proven_minimal);
    EXPECT_GE(unproven.chosen.size(), 4u);
    minimal_cover_params grown = starved;
    grown.work_per_core_entry = 100'000;
    const minimal_cover_result proven = minimal_table_cover(cycle, literals, 7, grown);
    EXPECT_TRUE(proven.proven_minimal);
    EXPECT_EQ(proven.chosen.size(), 4u);
    EXPECT_EQ(proven.terms_lower_bound, 4);
}
