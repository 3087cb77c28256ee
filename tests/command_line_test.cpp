#include <gtest/gtest.h>

#include <vector>

#include "command_line.h"

namespace {

run_options parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "qmc");
    return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaultRun)
{
    const run_options options = parse({});
    EXPECT_EQ(options.cover, cover_method::greedy);
    EXPECT_TRUE(options.pause);
    EXPECT_FALSE(options.help);
}

TEST(CommandLine, ReadsEveryOption)
{
    const run_options options = parse({"--no-pause", "--cover=minimal"});
    EXPECT_EQ(options.cover, cover_method::minimal);
    EXPECT_FALSE(options.pause);
    EXPECT_EQ(parse({"--cover=minimal", "--cover=greedy"}).cover, cover_method::greedy);
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(CommandLine, RejectsAnythingElse)
{
    for (const char* bad : {"--cover", "--cover=", "--cover=exact", "-h", "input.txt", "", "--no-pause=1"}) {
        try {
            parse({"--no-pause", bad});
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const usage_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("unknown argument \"") + bad + "\"");
        }
    }
}

} // namespace
