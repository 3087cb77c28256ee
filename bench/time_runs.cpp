// Times whole runs of a program in the current folder, standard input from /dev/null and output
// discarded: qmc_time_runs RUNS TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]
// Prints "median_ms MIN_MS MAX_MS peak_kb", or "timeout" when a run takes longer than the limit.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct run {
    double ms;
    long peak_kb;
    bool timed_out;
};

run run_once(char** argv, double timeout_s)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null_in = ::open("/dev/null", O_RDONLY);
        const int null_out = ::open("/dev/null", O_WRONLY);
        ::dup2(null_in, STDIN_FILENO);
        ::dup2(null_out, STDOUT_FILENO);
        ::execv(argv[0], argv);
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done == child)
            return {elapsed * 1000.0, usage.ru_maxrss, false};
        if (elapsed > timeout_s) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            return {elapsed * 1000.0, usage.ru_maxrss, true};
        }
        ::usleep(elapsed < 0.05 ? 50 : 2000);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: qmc_time_runs RUNS TIMEOUT_SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const double timeout_s = std::atof(argv[2]);
    std::vector<double> times;
    long peak_kb = 0;
    for (int k = 0; k < runs; ++k) {
        const run r = run_once(argv + 3, timeout_s);
        if (r.timed_out) {
            std::printf("timeout\n");
            return 0;
        }
        times.push_back(r.ms);
        peak_kb = std::max(peak_kb, r.peak_kb);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %.1f %ld\n", times[times.size() / 2], times.front(), times.back(), peak_kb);
    return 0;
}
