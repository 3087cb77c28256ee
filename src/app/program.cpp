#include "program.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <streambuf>
#include <string>

#include "command_line.h"
#include "platform.h"
#include "run_error.h"
#include "stream_names.h"

namespace {

constexpr const char* kPrompt = "Press any key to continue . . . ";

// A buffer that drops everything: the report of a quiet run.
class null_buffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Where the report goes for as long as it lives: standard output, or standard error when the
// result itself goes to standard output (so that the result can be piped), or nowhere when quiet.
// Every stage prints through std::cout, so its buffer is what is redirected.
class report_destination {
public:
    explicit report_destination(const run_options& options)
        : saved_(std::cout.rdbuf()),
          to_standard_output_(!options.quiet && !result_on_output(options))
    {
        if (options.quiet)
            std::cout.rdbuf(&nothing_);
        else if (!to_standard_output_)
            std::cout.rdbuf(std::cerr.rdbuf());
    }
    ~report_destination()
    {
        std::cout.flush();
        std::cout.rdbuf(saved_);
    }
    report_destination(const report_destination&) = delete;
    report_destination& operator=(const report_destination&) = delete;
    bool to_standard_output() const { return to_standard_output_; }

private:
    static bool result_on_output(const run_options& options)
    {
        return options.output_path == kStandardStreamName ||
               platform::stream_named_by(options.output_path) == platform::standard_stream::output;
    }

    null_buffer nothing_;
    std::streambuf* saved_;
    bool to_standard_output_;
};

// Holds the console window open until a key is pressed. When a user is there to press it
// (standard input is a console), the prompt goes where the user sees it: standard output when that
// is the console and carries the report, else standard error when that is one, else the console
// itself. Otherwise the prompt goes with the report, and the pause takes one byte of the input.
void pause_for_key(const report_destination& report)
{
    using platform::standard_stream;
    auto show = [&](const char* text) {
        if (!platform::is_console(standard_stream::input) ||
            (report.to_standard_output() && platform::is_console(standard_stream::output))) {
            std::cout << text << std::flush;
        } else if (platform::is_console(standard_stream::error)) {
            std::cerr << text << std::flush;
        } else {
            std::cout.flush();
            platform::write_to_console(text);
        }
    };
    show(kPrompt);
    platform::wait_for_key();
    show("\n");
}

void print_run_time(std::chrono::steady_clock::duration elapsed)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    char line[96];
    std::snprintf(line, sizeof line, "\nCzas wykonywania programu %2.5f sekund\n",
                  static_cast<double>(ms) / 1000.0);
    std::cout << line;
}

// The fault's one line on standard error, after the report so far; returns the exit status.
int report_fault(const std::string& message, int status)
{
    std::cout << std::flush;
    std::cerr << message << "\n" << std::flush;
    return status;
}

} // namespace

// A fault ends the run with its message and exit status, keeping the report printed so far. Any
// other exception (memory running out, a broken invariant that throws) is an internal error with
// status 2; the output is only ever written whole, by the last stage. The pause comes last either
// way.
int run_program(int argc, const char* const* argv, const stage_table& stages)
{
    platform::prepare_process();
    run_options options;
    try {
        options = parse_command_line(argc, argv);
    } catch (const usage_error& error) {
        std::cerr << "qmc: " << error.what() << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    if (options.version) {
        std::cout << "qmc " << QMC_VERSION << "\n";
        return 0;
    }

    const report_destination report(options);
    int status = 0;
    try {
        const auto start = std::chrono::steady_clock::now();
        run_pipeline(options, stages);
        print_run_time(std::chrono::steady_clock::now() - start);
    } catch (const run_error& error) {
        status = report_fault(error.what(), error.exit_status());
    } catch (const std::exception& error) {
        status = report_fault(std::string("internal error: ") + error.what(), 2);
    } catch (...) {
        status = report_fault("internal error: an unknown exception", 2);
    }
    if (options.pause)
        pause_for_key(report);
    return status;
}
