#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "in_process_run.h"
#include "pipeline.h"
#include "run_error.h"
#include "term.h"
#include "term_table_test.h"
#include "test_support.h"

namespace {

// The report of running the stages on `contents` as `options` say, up to `stop_after`.
std::string report_of(const std::string& contents, last_stage stop_after,
                      const run_options& options = {}, const stage_table& stages = fast_stages())
{
    pipeline_scope scope;
    scope.input_contents = contents;
    scope.stop_after = stop_after;
    captured_output report;
    run_pipeline(options, stages, scope);
    return report.text();
}

// A greedy cover stage that prints its heading and chooses nothing: a wrong cover for any function
// with a care minterm.
void choose_nothing() { std::cout << "Pokrycie:)\n"; }

const std::string kReportToMerging =
    "Liczba lini w pliku wejsciowym 3\nLiczba DC 0\nLiczba zmiennych 2\nSklejanie:)\n";
const std::string kReportToCover = kReportToMerging +
                                   "Maksymalna liczba sklejen 1\nLiczba implikantow prostych 2\n"
                                   "Liczba implikantow istotnych 2\nPokrycie:)\n";

struct stop_case {
    const char* name;
    last_stage stop_after;
    std::string report;
    std::int32_t sklejen; // 0 until sklejenia runs
};

void PrintTo(const stop_case& c, std::ostream* out) { *out << c.name; }

class PipelineStops : public term_table_param_test<stop_case> {};

TEST_P(PipelineStops, AfterTheStageAsked)
{
    const stop_case& c = GetParam();
    EXPECT_EQ(report_of("0\n1\n3\n", c.stop_after), c.report);
    EXPECT_EQ(licznik, 5);
    EXPECT_EQ(sklejen, c.sklejen);
    EXPECT_EQ(formatted_output(),
              c.stop_after == last_stage::merging ? "" : native_lines(" a'   \n    b \n"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipelineStops,
    ::testing::Values(stop_case{"Merging", last_stage::merging, kReportToMerging, 0},
                      stop_case{"Cover", last_stage::cover, kReportToCover, 1},
                      stop_case{"CheckedCover", last_stage::checked_cover, kReportToCover, 1}),
    [](const auto& info) { return std::string(info.param.name); });

using Pipeline = term_table_test;

// The check runs after the cover stage from the table, whichever it is, and before any output.
TEST_F(Pipeline, ChecksTheCoverOfTheTablesStageBeforeWriting)
{
    stage_table broken = fast_stages();
    broken.default_cover = &choose_nothing;
    EXPECT_EQ(report_of("0\n1\n3\n", last_stage::cover, {}, broken), kReportToCover);
    reset_term_table();
    temp_folder folder;
    run_options options;
    options.output_path = (folder.path() / "out.txt").string();
    try {
        report_of("0\n1\n3\n", last_stage::output, options, broken);
        FAIL() << "a cover that leaves minterms uncovered passed the check";
    } catch (const run_error& error) {
        EXPECT_STREQ(error.what(),
                     "internal error: the chosen terms leave care minterm 0 uncovered");
        EXPECT_EQ(error.exit_status(), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(options.output_path));
}

// The whole run: the output file, its line, and with the minimal cover its two lines after it.
TEST_F(Pipeline, WritesTheOutputAndTheMinimalCoversLinesAfterIt)
{
    temp_folder folder;
    run_options options;
    options.output_path = (folder.path() / "out.txt").string();
    const std::string greedy = report_of("0\n1\n3\n", last_stage::output, options);
    EXPECT_EQ(greedy, kReportToCover + "Liczba skladnikow wyjsciowych 2\n");
    EXPECT_EQ(read_file(options.output_path), native_lines(" a'   \n    b \n"));

    reset_term_table();
    options.cover = cover_method::minimal;
    options.output = output_format::expr;
    const std::string minimal = report_of("0\n1\n3\n", last_stage::output, options);
    EXPECT_EQ(minimal, kReportToCover + "Liczba skladnikow wyjsciowych 2\n"
                                        "Minimalnosc pokrycia udowodniona tak\n"
                                        "Dolne ograniczenie liczby skladnikow 2\n");
    // The formats for other tools end their lines in a line feed on every platform.
    EXPECT_EQ(read_file(options.output_path), "f = a' + b\n");
}

// The same function as a minterm list and as a PLA, from a file and from bytes in memory; the
// input's name in messages is its path either way.
TEST_F(Pipeline, ReadsEitherFormatFromTheFileOrFromTheBytesGiven)
{
    struct source {
        input_format format;
        const char* contents;
        const char* bad_contents;
        const char* message; // after the input's name
    };
    const source sources[] = {
        {input_format::minterms, "0\n1\n3\n", "0\n1\n3a\n",
         ":3: invalid character 'a' in \"3a\" (a line holds one decimal minterm number, an x "
         "marks a don't-care)"},
        {input_format::pla, ".i 2\n.o 1\n0- 1\n-1 1\n", ".i 2\n.o 1\n0x 1\n",
         ":3: invalid character 'x' in the inputs of cube \"0x1\" (an input is 0, 1 or -)"},
    };
    temp_folder folder;
    for (const source& s : sources) {
        for (const bool from_file : {false, true}) {
            SCOPED_TRACE(std::string(s.contents) + (from_file ? " from the file" : " in memory"));
            run_options options;
            options.input = s.format;
            options.input_path = (folder.path() / "in.txt").string();
            const std::string name_in_messages = options.input_path;
            for (const bool bad : {false, true}) {
                const char* contents = bad ? s.bad_contents : s.contents;
                reset_term_table();
                pipeline_scope scope;
                scope.stop_after = last_stage::cover;
                if (from_file)
                    write_file(options.input_path, contents);
                else
                    scope.input_contents = contents;
                captured_output report;
                try {
                    run_pipeline(options, fast_stages(), scope);
                    EXPECT_FALSE(bad) << "bad input accepted";
                    EXPECT_EQ(report.text(), kReportToCover);
                    EXPECT_EQ(formatted_output(), native_lines(" a'   \n    b \n"));
                } catch (const run_error& error) {
                    EXPECT_TRUE(bad) << error.what();
                    EXPECT_EQ(error.what(), name_in_messages + s.message);
                }
            }
        }
    }
}

} // namespace
