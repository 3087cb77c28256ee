// Running the stages in-process on given bytes, the fast ones or the reference ones, with the
// console report captured, and the output of the table they leave: for the suites and for the
// benchmarks.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "pipeline.h"

// Sends std::cout into a string for as long as it lives.
class captured_output {
public:
    captured_output() : saved_(std::cout.rdbuf(text_.rdbuf())) {}
    ~captured_output() { std::cout.rdbuf(saved_); }
    captured_output(const captured_output&) = delete;
    captured_output& operator=(const captured_output&) = delete;
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

// Runs every stage from parsing `contents` to choosing the greedy cover on a reset table, with
// `stages` and the console report captured and returned (the line count line included). Throws
// what a stage throws, after putting the report so far into `partial_report` when given.
std::string run_stages(const std::string& contents, const stage_table& stages = fast_stages(),
                       std::string* partial_report = nullptr);

// The bytes "output.txt" would receive for the current table.
std::string formatted_output();
