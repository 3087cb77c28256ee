// Running a program as a user or a script would: in a given folder, standard input from the null
// device or a file, standard output and error captured. The POSIX side forks and executes; the
// Windows side creates the process with redirected handles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct process_options {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;          // the working folder
    std::filesystem::path standard_input;  // empty: the null device
    bool output_reader_gone = false;       // standard output is a pipe whose reader has closed it
    bool unprivileged = false;             // POSIX, when the tests run as root: run as nobody
    std::uint64_t address_space_limit = 0; // POSIX: the child's RLIMIT_AS in bytes, 0 for none
};

struct process_result {
    int exit_status = -1; // the process's exit status, or -1 when a signal ended it
    int signal = 0;       // the signal that ended it, or 0
    std::string out;
    std::string err;
};

// A started process; waiting collects its result. Destroying one that was not waited for kills it.
class running_process {
public:
    explicit running_process(const process_options& options);
    ~running_process();
    running_process(const running_process&) = delete;
    running_process& operator=(const running_process&) = delete;

    // Sends a POSIX signal (not available on Windows).
    void send_signal(int signal);
    process_result wait();

private:
    std::filesystem::path out_path_;
    std::filesystem::path err_path_;
    long long handle_ = -1; // the process id, or the Windows process handle
    bool waited_ = false;
};

process_result run_process(const process_options& options);

// The user id that `unprivileged` runs as: the tests' own when they do not run as root, else
// nobody's. Folders the program must write are handed to it with `hand_to_unprivileged_user`.
bool running_as_root();
void hand_to_unprivileged_user(const std::filesystem::path& path);
