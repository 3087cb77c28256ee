// Internal to the minimal cover: a task run on a second thread beside the calling one, its
// exception carried back to the caller. The second run of the Lagrangian heuristic
// (minimal_cover.cpp), the root's two branches of the branch and bound over the relaxation
// (cover_lp_branching.cpp) and the second stream of neighbourhood re-solves
// (cover_neighbourhood.cpp) run on one.
#pragma once

#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace cover_detail {

// Flags a parallel_run sets for the two threads to read, each optional.
struct parallel_run_flags {
    // Set when the caller leaves without join() (its own work threw): the task may stop early,
    // its outcome no longer matters.
    std::atomic<bool>* abandoned = nullptr;
    // Set when the task throws, after its exception is kept: the caller may stop early, join()
    // will throw.
    std::atomic<bool>* failed = nullptr;
};

// Runs `task` on a thread of its own from construction. join() waits for it and rethrows, on the
// calling thread, the exception it ended with; the destructor waits for it too, when join() did
// not (the caller is then leaving by an exception of its own, which wins: the task's is dropped).
class parallel_run {
public:
    template <class Task>
    explicit parallel_run(Task task, parallel_run_flags flags = {})
        : flags_(flags), thread_([this, task = std::move(task)]() mutable {
              try {
                  task();
              } catch (...) {
                  error_ = std::current_exception();
                  if (flags_.failed != nullptr)
                      *flags_.failed = true;
              }
          })
    {
    }
    parallel_run(const parallel_run&) = delete;
    parallel_run& operator=(const parallel_run&) = delete;
    ~parallel_run()
    {
        if (!thread_.joinable())
            return;
        if (flags_.abandoned != nullptr)
            *flags_.abandoned = true;
        thread_.join();
    }

    // Waits for the task; rethrows its exception, if it threw one.
    void join()
    {
        thread_.join();
        if (error_)
            std::rethrow_exception(error_);
    }

private:
    parallel_run_flags flags_;
    std::exception_ptr error_;
    std::thread thread_; // last: it starts once the members it uses are made
};

} // namespace cover_detail
