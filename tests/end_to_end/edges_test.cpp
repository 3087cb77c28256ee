// The built qmc where it meets the file system, standard streams, signals and the terminal: each
// case is a setup a user or a script really makes around a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#endif

#include "process_runner.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kSixMinterms = "0\n1\n2\n5\n6\n7\n";
const std::string kSixMintermsOutput =
    native_lines(" a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n");
const std::string kOldOutput = "an earlier result\n";

process_options qmc_in(const fs::path& folder, std::vector<std::string> arguments = {"--no-pause"})
{
    process_options options;
    options.program = QMC_BINARY;
    options.arguments = std::move(arguments);
    options.folder = folder;
    return options;
}

using names = std::vector<std::string>;

// --- What a write may and may not do -------------------------------------------------------------

TEST(OutputFileEdges, ReadOnlyOutputIsRefusedAndLeftAlone)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    write_file(folder.path() / "output.txt", kOldOutput);
    fs::permissions(folder.path() / "output.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    hand_to_unprivileged_user(folder.path());
    process_options options = qmc_in(folder.path());
    options.unprivileged = true;
    const process_result run = run_process(options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, native_lines("cannot write \"output.txt\": Permission denied\n"));
    fs::permissions(folder.path() / "output.txt", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kOldOutput);
    EXPECT_EQ(entries_of(folder.path()), (names{"input.txt", "output.txt"}));
}

TEST(OutputFileEdges, SymbolicLinkIsFollowedAndKept)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    fs::create_directory(folder.path() / "results");
    write_file(folder.path() / "results" / "f.txt", kOldOutput);
    try {
        fs::create_symlink(fs::path("results") / "f.txt", folder.path() / "output.txt");
    } catch (const fs::filesystem_error& error) {
        GTEST_SKIP() << "symbolic links cannot be made here: " << error.what();
    }
    EXPECT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "output.txt"));
    EXPECT_EQ(read_file(folder.path() / "results" / "f.txt"), kSixMintermsOutput);
    EXPECT_EQ(entries_of(folder.path() / "results"), (names{"f.txt"}));
    EXPECT_EQ(entries_of(folder.path()), (names{"input.txt", "output.txt", "results"}));
}

TEST(OutputFileEdges, DanglingSymbolicLinkCreatesItsTarget)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    fs::create_directory(folder.path() / "results");
    try {
        fs::create_symlink(fs::path("results") / "new.txt", folder.path() / "output.txt");
    } catch (const fs::filesystem_error& error) {
        GTEST_SKIP() << "symbolic links cannot be made here: " << error.what();
    }
    EXPECT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "output.txt"));
    EXPECT_EQ(read_file(folder.path() / "results" / "new.txt"), kSixMintermsOutput);
}

TEST(OutputFileEdges, HardLinkKeepsSharingTheNewContents)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    write_file(folder.path() / "output.txt", kOldOutput + kOldOutput + kOldOutput + kOldOutput);
    fs::create_hard_link(folder.path() / "output.txt", folder.path() / "other_name.txt");
    EXPECT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsOutput);
    EXPECT_EQ(read_file(folder.path() / "other_name.txt"), kSixMintermsOutput);
#ifndef __MINGW32__ // MinGW's std::filesystem counts one link for every file
    EXPECT_EQ(fs::hard_link_count(folder.path() / "output.txt"), 2u);
#endif
    EXPECT_EQ(entries_of(folder.path()), (names{"input.txt", "other_name.txt", "output.txt"}));
}

TEST(OutputFileEdges, ReplacedFileKeepsItsModeWithoutSpecialBits)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no POSIX mode bits";
#else
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    write_file(folder.path() / "output.txt", kOldOutput);
    ASSERT_EQ(::chmod((folder.path() / "output.txt").c_str(), 0640 | S_ISUID | S_ISGID | S_ISVTX),
              0);
    EXPECT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    struct stat info;
    ASSERT_EQ(::stat((folder.path() / "output.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsOutput);
#endif
}

// A folder the user may not add files to, holding an output.txt the user may write: the file is
// written in place, since it is writable.
TEST(OutputFileEdges, WritableFileInReadOnlyFolderIsWrittenInPlace)
{
#ifdef _WIN32
    GTEST_SKIP() << "a folder's write permission is a POSIX notion";
#else
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    write_file(folder.path() / "output.txt", kOldOutput + kOldOutput + kOldOutput);
    hand_to_unprivileged_user(folder.path() / "output.txt");
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    process_options options = qmc_in(folder.path());
    options.unprivileged = true;
    const process_result run = run_process(options);
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsOutput);
    EXPECT_EQ(entries_of(folder.path()), (names{"input.txt", "output.txt"}));
#endif
}

// Without the flush, a power cut right after the rename can leave an empty file under the old
// name; the system calls show the order.
TEST(OutputFileEdges, TemporaryFileIsFlushedBeforeTheRename)
{
#if defined(_WIN32)
    GTEST_SKIP() << "strace is a Linux tool";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "LeakSanitizer does not run under ptrace, which strace uses";
#else
    if (!fs::exists("/usr/bin/strace"))
        GTEST_SKIP() << "strace is not installed";
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    write_file(folder.path() / "output.txt", kOldOutput);
    process_options options =
        qmc_in(folder.path(),
               {"-f", "-o", "trace.txt", "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                QMC_BINARY, "--no-pause"});
    options.program = "/usr/bin/strace";
    const process_result run = run_process(options);
    if (run.exit_status != 0 && !fs::exists(folder.path() / "trace.txt"))
        GTEST_SKIP() << "strace cannot trace here: " << run.err;
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string trace = read_file(folder.path() / "trace.txt");
    const auto flush = trace.find("fsync(");
    const auto rename = trace.find("rename");
    ASSERT_NE(rename, std::string::npos) << trace;
    EXPECT_LT(flush, rename) << trace;
#endif
}

// Random interrupts over a run that writes a large file: whenever one lands, the folder holds
// only input.txt and an output.txt that is either the old one or the whole new one.
TEST(OutputFileEdges, InterruptAtAnyMomentLeavesNoTemporaryAndAWholeFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "signals are POSIX; a console's Ctrl-C reaches every process on the console, "
                    "this test's own included";
#else
    temp_folder folder;
    write_file(folder.path() / "input.txt", random_input(16, 16, 0.5, 0.05));
    ASSERT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    const std::string full_output = read_file(folder.path() / "output.txt");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run_process(qmc_in(folder.path())).exit_status, 0);
    const auto run_time = std::chrono::steady_clock::now() - started;

    std::mt19937 random(2026);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    int interrupted = 0;
    // Most rounds interrupt the second half of a run, where the file is written.
    const long long run_us =
        std::chrono::duration_cast<std::chrono::microseconds>(run_time).count();
    std::uniform_int_distribution<long long> delay(run_us / 3, run_us * 6 / 5);
    for (int round = 0; round < 60; ++round) {
        write_file(folder.path() / "output.txt", kOldOutput);
        running_process process(qmc_in(folder.path()));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        process.send_signal(signals[round % 3]);
        const process_result run = process.wait();
        interrupted += run.signal != 0;
        ASSERT_EQ(entries_of(folder.path()), (names{"input.txt", "output.txt"}))
            << "round " << round;
        const std::string now = read_file(folder.path() / "output.txt");
        ASSERT_TRUE(now == kOldOutput || now == full_output)
            << "round " << round << ": output.txt has " << now.size() << " bytes";
    }
    EXPECT_GT(interrupted, 0) << "no interrupt landed during a run";
#endif
}

// --- Standard streams ----------------------------------------------------------------------------

TEST(StreamEdges, BrokenStandardOutputDoesNotStopTheRun)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    process_options options = qmc_in(folder.path());
    options.output_reader_gone = true;
    const process_result run = run_process(options);
    EXPECT_EQ(run.exit_status, 0) << "signal " << run.signal;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsOutput);

    write_file(folder.path() / "input.txt", "1\nX\n");
    const process_result failed = run_process(options);
    EXPECT_EQ(failed.exit_status, 1) << "signal " << failed.signal;
    EXPECT_EQ(failed.err, native_lines("input.txt:2: invalid character 'X' in \"X\" (a don't-care "
                                       "is marked with a lower-case x)\n"));
}

// Memory running out in the minimal cover is an internal error, not a crash.
TEST(StreamEdges, OtherExceptionsAreAnInternalError)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the address space limit is a POSIX resource limit";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
    temp_folder folder;
    write_file(folder.path() / "input.txt", random_input(16, 16, 0.5, 0.05));
    // The smallest address space, in steps of 1 MiB, in which the default run succeeds: the
    // minimal cover's tables need several MiB more.
    process_options options = qmc_in(folder.path(), {"--no-pause"});
    for (options.address_space_limit = 4u << 20; options.address_space_limit < (256u << 20);
         options.address_space_limit += 1u << 20)
        if (run_process(options).exit_status == 0)
            break;
    write_file(folder.path() / "output.txt", kOldOutput);
    options.arguments = {"--cover=minimal"};
    const process_result run = run_process(options);
    EXPECT_EQ(run.exit_status, 2) << run.err << " signal " << run.signal;
    EXPECT_EQ(run.err, "internal error: std::bad_alloc\n");
    EXPECT_EQ(run.out.substr(run.out.size() - std::min<std::size_t>(run.out.size(), 33)),
              "Press any key to continue . . . \n");
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kOldOutput);
#endif
}

// --- Input that never ends or lies about its length ----------------------------------------------

TEST(InputEdges, HugeSparseFileIsRejectedAtItsFirstBytes)
{
    temp_folder folder;
    std::ofstream(folder.path() / "input.txt").close();
    fs::resize_file(folder.path() / "input.txt", std::uintmax_t{2} << 30);
    const process_result run = run_process(qmc_in(folder.path()));
    EXPECT_EQ(run.exit_status, 1);
    std::string zeros;
    for (int k = 0; k < 32; ++k)
        zeros += "\\0";
    EXPECT_EQ(
        run.err,
        native_lines("input.txt:1: invalid character '\\0' in \"" + zeros +
                     "...\" (a line holds one decimal minterm number, an x marks a don't-care)\n"));
}

TEST(InputEdges, EndlessDeviceIsRejected)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no endless device such as /dev/zero that a file name can link to";
#else
    temp_folder folder;
    fs::create_symlink("/dev/zero", folder.path() / "input.txt");
    const process_result run = run_process(qmc_in(folder.path()));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err.rfind("input.txt:1: invalid character '\\0' in \"\\0\\0", 0), 0u) << run.err;
#endif
}

// A line of 2^31 characters and more, through a pipe: the run stops once the line is known to be
// too long, so the writer sees the pipe closed long before it is done.
TEST(InputEdges, EndlessLineThroughAPipeIsTooLong)
{
#ifdef _WIN32
    GTEST_SKIP() << "a named pipe in a folder (a FIFO) is a POSIX file type";
#else
    temp_folder folder;
    const fs::path fifo = folder.path() / "input.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    running_process process(qmc_in(folder.path()));
    std::thread writer([&] {
        std::signal(SIGPIPE, SIG_IGN);
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd < 0)
            return;
        std::string block(1 << 16, 'x');
        block[0] = '1';
        for (long long sent = 0; sent <= (1LL << 31);) {
            const ssize_t wrote = ::write(fd, block.data(), block.size());
            if (wrote < 0)
                break; // the reader is gone
            sent += wrote;
            block[0] = 'x';
        }
        [[maybe_unused]] const ssize_t end = ::write(fd, "\n", 1);
        ::close(fd);
    });
    const process_result run = process.wait();
    writer.join();
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "input.txt:1: line \"1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" has more than "
                       "1048576 characters; at most 8 are allowed\n");
#endif
}

// --- The pause on a terminal ---------------------------------------------------------------------

#ifndef _WIN32
// qmc on a pseudo-terminal of its own, as in a terminal window, stopped at its prompt.
class PauseOnTerminal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ended_ = false;
        screen_.clear();
        write_file(folder_.path() / "input.txt", kSixMinterms);
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        const std::string terminal = ::ptsname(master_);
        // The test keeps the terminal open, so that its settings can be read after qmc ends.
        terminal_ = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            ::setsid();
            const int fd = ::open(terminal.c_str(), O_RDWR); // becomes the controlling terminal
            if (fd < 0 || ::dup2(fd, 0) < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0 ||
                ::chdir(folder_.path().c_str()) != 0)
                ::_exit(127);
            ::execl(QMC_BINARY, QMC_BINARY, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_TRUE(read_until("Press any key to continue . . . ")) << screen_;
    }

    void TearDown() override
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0)
            ::close(terminal_);
        if (master_ >= 0)
            ::close(master_);
        terminal_ = master_ = pid_ = -1;
    }

    // Reads what qmc shows until `text` appears, for at most 10 s.
    bool read_until(const std::string& text)
    {
        while (screen_.find(text) == std::string::npos) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, 10000) <= 0)
                return false;
            char chunk[512];
            const ssize_t got = ::read(master_, chunk, sizeof chunk);
            if (got <= 0)
                return false;
            screen_.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }

    void type(const std::string& keys)
    {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    int wait_for_end()
    {
        int raw = 0;
        ::waitpid(pid_, &raw, 0);
        ended_ = true;
        return raw;
    }

    // What the next program reading the terminal's next line would get.
    std::string next_line()
    {
        type("\n");
        std::string line;
        pollfd ready{terminal_, POLLIN, 0};
        if (::poll(&ready, 1, 5000) > 0) {
            char chunk[64];
            const ssize_t got = ::read(terminal_, chunk, sizeof chunk);
            if (got > 0)
                line.assign(chunk, static_cast<std::size_t>(got));
        }
        return line;
    }

    temp_folder folder_;
    int master_ = -1;
    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string screen_;
};

TEST_F(PauseOnTerminal, KeyThatSendsSeveralBytesIsConsumedWhole)
{
    for (const char* key : {"\x1b[A", "\x1b[15~"}) {
        SCOPED_TRACE(::testing::PrintToString(key));
        type(key);
        const int raw = wait_for_end();
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
        EXPECT_EQ(next_line(), "\n");
        TearDown();
        SetUp();
    }
}

TEST_F(PauseOnTerminal, InterruptRestoresTheTerminalSettings)
{
    struct interrupt {
        const char* name;
        int signal;       // sent with kill, or 0
        const char* keys; // typed instead
    };
    for (const interrupt& way : {interrupt{"SIGTERM", SIGTERM, ""}, interrupt{"Ctrl-C", 0, "\x03"},
                                 interrupt{"SIGHUP", SIGHUP, ""}}) {
        SCOPED_TRACE(way.name);
        if (way.signal != 0)
            ::kill(pid_, way.signal);
        else
            type(way.keys);
        const int raw = wait_for_end();
        EXPECT_TRUE(WIFSIGNALED(raw)) << raw;
        termios settings;
        ASSERT_EQ(::tcgetattr(terminal_, &settings), 0);
        EXPECT_NE(settings.c_lflag & ECHO, 0u);
        EXPECT_NE(settings.c_lflag & ICANON, 0u);
        TearDown();
        SetUp();
    }
}
#else
// A Windows console cannot be given to a child and typed into from a test the way a
// pseudo-terminal can: the tests run under ctest without a console of their own.
TEST(PauseOnTerminal, KeyThatSendsSeveralBytesIsConsumedWhole)
{
    GTEST_SKIP() << "needs a pseudo-terminal, a POSIX device";
}

TEST(PauseOnTerminal, InterruptRestoresTheTerminalSettings)
{
    GTEST_SKIP() << "needs a pseudo-terminal and POSIX terminal settings";
}
#endif

} // namespace
