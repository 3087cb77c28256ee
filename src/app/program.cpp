#include "program.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "command_line.h"
#include "platform.h"
#include "run_error.h"
#include "term.h"

namespace {

// Holds the console window open until a key is pressed.
void pause_for_key()
{
    std::cout << "Press any key to continue . . . " << std::flush;
    platform::wait_for_key();
    std::cout << "\n" << std::flush;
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
// status 2; output.txt is only ever written whole, by the last stage. The pause comes last either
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
        pause_for_key();
    return status;
}
