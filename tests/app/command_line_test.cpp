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
    EXPECT_TRUE(parse({"-h"}).help);
}

TEST(CommandLine, RejectsAnythingElse)
{
    for (const char* bad :
         {"--cover", "--cover=", "--cover=exact", "-help", "input.txt", "", "--no-pause=1"}) {
        try {
            parse({"--no-pause", bad});
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const usage_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("unknown argument \"") + bad + "\"");
        }
    }
}

TEST(CommandLine, ReadsPathsAndFormats)
{
    const run_options defaults = parse({});
    EXPECT_EQ(defaults.input_path, "input.txt");
    EXPECT_EQ(defaults.output_path, "output.txt");
    EXPECT_EQ(defaults.input, input_format::minterms);
    EXPECT_EQ(defaults.output, output_format::terms);

    const run_options options = parse(
        {"--input=data/f.pla", "--output=out dir/f=1.v", "--input-format=pla", "--format=verilog"});
    EXPECT_EQ(options.input_path, "data/f.pla");
    EXPECT_EQ(options.output_path, "out dir/f=1.v");
    EXPECT_EQ(options.input, input_format::pla);
    EXPECT_EQ(options.output, output_format::verilog);

    struct {
        const char* argument;
        output_format format;
    } formats[] = {{"--format=terms", output_format::terms},
                   {"--format=pla", output_format::pla},
                   {"--format=expr", output_format::expr},
                   {"--format=verilog", output_format::verilog}};
    for (const auto& f : formats)
        EXPECT_EQ(parse({"--format=pla", f.argument}).output, f.format) << f.argument;
    EXPECT_EQ(parse({"--input-format=pla", "--input-format=minterms"}).input,
              input_format::minterms);
    EXPECT_EQ(parse({"--input=a", "--input=b"}).input_path, "b");
}

TEST(CommandLine, RejectsEmptyPathsAndUnknownFormats)
{
    for (const char* bad :
         {"--input=", "--output=", "--input", "--output", "--inputs=f", "--format=", "--format=PLA",
          "--format=blif", "--input-format=", "--input-format=terms"}) {
        try {
            parse({bad});
            ADD_FAILURE() << "accepted \"" << bad << "\"";
        } catch (const usage_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string("unknown argument \"") + bad + "\"");
        }
    }
}

} // namespace
