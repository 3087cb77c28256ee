#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "in_process_run.h"
#include "output_file.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

using OutputFile = term_table_test;

TEST_F(OutputFile, TermsUseThreeCharactersPerVariableMostSignificantFirst)
{
    variables = 4;
    licznik = 2;
    tabela[0] = term{};
    const position_value positions[4] = {1, 0, 2, 1}; // positions 0..3
    for (int k = 0; k < 4; ++k)
        tabela[0].bits[k] = positions[k];
    tabela[0].in_cover = 1;
    tabela[1].in_cover = 0;
    EXPECT_EQ(formatted_output(), native_lines(" a     c' d \n"));
}

TEST_F(OutputFile, LettersRunFromAForTheMostSignificantPosition)
{
    variables = 16;
    licznik = 1;
    tabela[0].bits[15] = 1;
    tabela[0].bits[0] = 1;
    for (int k = 1; k < 15; ++k)
        tabela[0].bits[k] = kEliminated;
    tabela[0].in_cover = 1;
    EXPECT_EQ(formatted_output(), native_lines(" a " + std::string(14 * 3, ' ') + " p \n"));
}

TEST_F(OutputFile, ChosenRowsInTableOrder)
{
    run_stages("0\n1\n2\n5\n6\n7\n");
    EXPECT_EQ(formatted_output(),
              native_lines(" a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n"));
    run_stages("0\n1\n2\n3\n");
    EXPECT_EQ(formatted_output(), native_lines("      \n"));
    run_stages("0\n0\n");
    EXPECT_EQ(formatted_output(), native_lines("\n"));
    run_stages("x3\n");
    EXPECT_EQ(formatted_output(), "");
}

class ReplaceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(saved_); }

    temp_folder folder_;
    std::filesystem::path saved_;
};

TEST_F(ReplaceFile, WritesTheWholeFileAndLeavesNoTemporary)
{
    write_file("result.txt", "old contents that are longer\n");
    replace_file("result.txt", "new\n", 4);
    EXPECT_EQ(read_file("result.txt"), "new\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(ReplaceFile, FailureLeavesTheTargetAndNoTemporary)
{
    std::filesystem::create_directory("result.txt");
    try {
        replace_file("result.txt", "new\n", 4);
        FAIL() << "replacing a directory succeeded";
    } catch (const run_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("cannot write \"result.txt\": ", 0), 0u)
            << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory("result.txt"));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

} // namespace
