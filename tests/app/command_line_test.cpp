#include <gtest/gtest.h>

#include <string>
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

// A table of command lines that are refused, with the message that names what is wrong.
TEST(CommandLine, RejectsWhatItCannotRead)
{
    struct refused {
        std::vector<const char*> arguments;
        const char* message;
    };
    const refused cases[] = {
        {{"-help"}, "unknown argument \"-help\""},
        {{"--no-pause=1"}, "unknown argument \"--no-pause=1\""},
        {{"--inputs=f"}, "unknown argument \"--inputs=f\""},
        {{""}, "unknown argument \"\""},
        {{"--\x1b[2J"}, "unknown argument \"--\\x1b[2J\""},
        {{"--cover"}, "--cover needs a value"},
        {{"--output"}, "--output needs a value"},
        {{"--input="}, "--input needs a file name"},
        {{"--output", ""}, "--output needs a file name"},
        {{"--cover="}, "--cover: unknown value \"\" (greedy or minimal)"},
        {{"--cover=exact"}, "--cover: unknown value \"exact\" (greedy or minimal)"},
        {{"--format", "PLA"}, "--format: unknown value \"PLA\" (terms, pla, expr or verilog)"},
        {{"--format=blif"}, "--format: unknown value \"blif\" (terms, pla, expr or verilog)"},
        {{"--input-format=terms"}, "--input-format: unknown value \"terms\" (minterms or pla)"},
        {{"a.txt", "b.txt"}, "more than one input file: \"a.txt\" and \"b.txt\""},
    };
    for (const refused& c : cases) {
        try {
            parse(c.arguments);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.arguments);
        } catch (const usage_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(CommandLine, ReadsValuesAfterAnEqualsSignOrAsTheNextArgument)
{
    const run_options options = parse({"--cover", "minimal", "--output", "-", "--format", "expr",
                                       "--input-format", "pla", "--input", "f.pla"});
    EXPECT_EQ(options.cover, cover_method::minimal);
    EXPECT_EQ(options.output_path, "-");
    EXPECT_EQ(options.output, output_format::expr);
    EXPECT_EQ(options.input, input_format::pla);
    EXPECT_EQ(options.input_path, "f.pla");
    // A value that looks like an option is still the value.
    EXPECT_EQ(parse({"--output", "--no-pause"}).output_path, "--no-pause");
}

TEST(CommandLine, TakesOneFileAnywhereAndDashForStandardInput)
{
    EXPECT_EQ(parse({"f.txt"}).input_path, "f.txt");
    EXPECT_EQ(parse({"--no-pause", "f.txt", "--cover=minimal"}).input_path, "f.txt");
    EXPECT_EQ(parse({"-"}).input_path, "-");
    EXPECT_EQ(parse({"--input=-"}).input_path, "-");
    // The file is the input as --input names it, and the last one given counts.
    EXPECT_EQ(parse({"--input=a.txt", "b.txt"}).input_path, "b.txt");
    EXPECT_EQ(parse({"a.txt", "--input", "b.txt"}).input_path, "b.txt");
    // After "--" every argument is a file name, even one that starts with a dash.
    EXPECT_EQ(parse({"--", "-q"}).input_path, "-q");
    EXPECT_FALSE(parse({"--", "-q"}).quiet);
}

TEST(CommandLine, ReadsQuietAndVersion)
{
    EXPECT_FALSE(parse({}).quiet);
    EXPECT_TRUE(parse({"-q"}).quiet);
    EXPECT_TRUE(parse({"--quiet"}).quiet);
    EXPECT_FALSE(parse({}).version);
    EXPECT_TRUE(parse({"--version"}).version);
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

} // namespace
