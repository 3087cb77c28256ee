// The fault that ends a run, with the exit status the process returns.
#pragma once

#include <stdexcept>
#include <string>

// A fault in the run that ends it: bad input, a file that cannot be read or written, a full table.
// `exit_status` is what the process returns.
class run_error : public std::runtime_error {
public:
    explicit run_error(const std::string& message, int exit_status = 1)
        : std::runtime_error(message), exit_status_(exit_status)
    {
    }
    int exit_status() const { return exit_status_; }

private:
    int exit_status_;
};
