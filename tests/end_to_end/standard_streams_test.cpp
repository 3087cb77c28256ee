// qmc in a pipeline and at the output's edges: standard input and output in place of files, logs
// that are appended to, long names, size limits, a full disk and endless input. Each case runs the
// built program as a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "process_runner.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string kSixMinterms = "0\n1\n2\n5\n6\n7\n";
const std::string kSixMintermsResult =
    native_lines(" a' b'   \n a'    c'\n    b' c \n    b  c'\n a     c \n");
const std::string kReportStart = native_lines("Liczba lini w pliku wejsciowym 6\n");

process_result run_qmc(const fs::path& folder, std::vector<std::string> arguments,
                       const fs::path& standard_input = {})
{
    process_options options;
    options.program = QMC_BINARY;
    options.arguments = std::move(arguments);
    options.folder = folder;
    options.standard_input = standard_input;
    return run_process(options);
}

// --- Standard input and output in place of files (every platform) -------------------------------

TEST(StandardStreams, DashReadsStandardInputAsFileOrOption)
{
    for (const char* input : {"-", "--input=-"}) {
        SCOPED_TRACE(input);
        temp_folder folder;
        write_file(folder.path() / "f.txt", kSixMinterms);
        const process_result run =
            run_qmc(folder.path(), {"--no-pause", input}, folder.path() / "f.txt");
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsResult);
    }
}

TEST(StandardStreams, FaultInStandardInputNamesIt)
{
    temp_folder folder;
    write_file(folder.path() / "f.txt", "1\n2\nzz\n");
    const process_result run = run_qmc(folder.path(), {"--no-pause", "-"}, folder.path() / "f.txt");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err,
              native_lines("(standard input):3: invalid character 'z' in \"zz\" (a line "
                           "holds one decimal minterm number, an x marks a don't-care)\n"));
}

TEST(StandardStreams, ResultOnStandardOutputSendsTheReportToStandardError)
{
    temp_folder folder;
    write_file(folder.path() / "f.txt", kSixMinterms);
    const process_result run = run_qmc(folder.path(), {"--no-pause", "--output", "-", "f.txt"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, kSixMintermsResult);
    EXPECT_EQ(run.err.rfind(kReportStart, 0), 0u) << run.err;
    EXPECT_EQ(entries_of(folder.path()), std::vector<std::string>{"f.txt"});
}

TEST(StandardStreams, QuietPrintsNoReportButStillItsFaults)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    process_result run = run_qmc(folder.path(), {"--no-pause", "-q"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsResult);

    run = run_qmc(folder.path(), {"--no-pause", "--quiet", "missing.txt"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot open \"missing.txt\""), std::string::npos) << run.err;
}

TEST(StandardStreams, VersionPrintsNameAndVersion)
{
    temp_folder folder;
    const process_result run = run_qmc(folder.path(), {"--version"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out.rfind("qmc ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find_first_of("0123456789"), std::string::npos) << run.out;
    EXPECT_EQ(entries_of(folder.path()), std::vector<std::string>{});
}

// A name of 255 bytes, the longest a file system takes: the temporary file beside it must fit too.
TEST(StandardStreams, LongestLegalOutputNameIsWritten)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    const std::string name(255, 'n');
    write_file(folder.path() / name, "old\n");
    const process_result run = run_qmc(folder.path(), {"--no-pause", "--output=" + name});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / name), kSixMintermsResult);
    EXPECT_EQ(entries_of(folder.path()), (std::vector<std::string>{"input.txt", name}));
}

#ifndef _WIN32
// --- Pipes, logs and limits (POSIX shells)
// --------------------------------------------------------

// Runs `script` with sh in `folder`, where $QMC is the built program.
process_result run_shell(const fs::path& folder, const std::string& script)
{
    process_options options;
    options.program = "/bin/sh";
    options.arguments = {"-c", "QMC='" + std::string(QMC_BINARY) + "'; " + script};
    options.folder = folder;
    return run_process(options);
}

TEST(StandardStreams, ResultGoesThroughAPipe)
{
    temp_folder folder;
    write_file(folder.path() / "f.txt", kSixMinterms);
    const process_result run =
        run_shell(folder.path(), "\"$QMC\" --no-pause --output=- f.txt | cat > piped.txt");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "piped.txt"), kSixMintermsResult);
    EXPECT_EQ(run.err.rfind(kReportStart, 0), 0u) << run.err;
}

// /dev/stdout and /dev/stderr name the streams' own files: a log open for appending keeps its
// lines and gets the result after them; a pipe's /dev/stdout is written, not taken for a path.
TEST(StandardStreams, StreamNamedByAPathIsWrittenAsItIsOpen)
{
    temp_folder folder;
    write_file(folder.path() / "f.txt", kSixMinterms);
    write_file(folder.path() / "app.log", "earlier line\n");
    write_file(folder.path() / "err.log", "earlier error\n");
    const process_result run = run_shell(
        folder.path(), "\"$QMC\" --no-pause --output=/dev/stdout f.txt >> app.log 2>report.txt && "
                       "\"$QMC\" --no-pause --output=/dev/stderr f.txt 2>> err.log >/dev/null && "
                       "\"$QMC\" --no-pause --output=/dev/stdout f.txt 2>/dev/null | cat > p.txt");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "app.log"), "earlier line\n" + kSixMintermsResult);
    EXPECT_EQ(read_file(folder.path() / "report.txt").rfind(kReportStart, 0), 0u);
    EXPECT_EQ(read_file(folder.path() / "err.log"), "earlier error\n" + kSixMintermsResult);
    EXPECT_EQ(read_file(folder.path() / "p.txt"), kSixMintermsResult);
}

// A named pipe, and a pipe named by a descriptor's /dev/fd entry, as a process substitution
// `>(...)` names it: the entry's link names no file, and the pipe is written through it.
TEST(StandardStreams, PipesAreWrittenDirectly)
{
    temp_folder folder;
    write_file(folder.path() / "f.txt", kSixMinterms);
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    const process_result run = run_shell(
        folder.path(), "cat fifo > got.txt & \"$QMC\" --no-pause --output=fifo f.txt; wait; "
                       "{ \"$QMC\" --no-pause --output=/dev/fd/3 f.txt 3>&1 >/dev/null 2>&1; } "
                       "| cat > piped.txt");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(read_file(folder.path() / "got.txt"), kSixMintermsResult);
    EXPECT_EQ(read_file(folder.path() / "piped.txt"), kSixMintermsResult);
}

// A PLA ends at .e: what follows is never read, even when it never ends.
TEST(StandardStreams, PlaReadingStopsAtItsEnd)
{
    temp_folder folder;
    const process_result run = run_shell(
        folder.path(), "(printf '.i 1\\n1 1\\n.e\\n'; cat /dev/zero) | timeout 60 \"$QMC\" "
                       "--no-pause --input-format=pla --output=- - 2>/dev/null");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, " a \n");
}

// `ulimit -f` makes the write fail; the run ends with the reason, the old file whole and no
// temporary file left, whether the file is replaced or, with a second link, written in place.
TEST(StandardStreams, FileSizeLimitIsAnErrorThatKeepsTheOldFile)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "replaced");
        temp_folder folder;
        write_file(folder.path() / "input.txt", parity_input(8));
        write_file(folder.path() / "output.txt", "old\n");
        if (linked)
            fs::create_hard_link(folder.path() / "output.txt", folder.path() / "link.txt");
        const process_result run =
            run_shell(folder.path(), "ulimit -f 1 && exec \"$QMC\" --no-pause");
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.err.find("cannot write \"output.txt\": File too large"), std::string::npos)
            << run.err;
        EXPECT_EQ(read_file(folder.path() / "output.txt"), "old\n");
        EXPECT_EQ(entries_of(folder.path()).size(), linked ? 3u : 2u);
    }
}

// A hard-linked output is written in place; on a full file system the old contents stay whole.
TEST(StandardStreams, FullFileSystemLeavesAnInPlaceOutputWhole)
{
    if (!running_as_root())
        GTEST_SKIP() << "mounting a small file system needs root";
    temp_folder folder;
    const fs::path disk = folder.path() / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    const std::string old(100, 'o');
    write_file(disk / "output.txt", old);
    fs::create_hard_link(disk / "output.txt", disk / "link.txt");
    // Fill the disk to its last bytes.
    for (int k = 0; fs::space(disk).available > 0 && k < 1000; ++k)
        write_file(disk / ("fill" + std::to_string(k)), std::string(4096, 'f'));
    // More than the page the old contents take, which a file system keeps for the file.
    write_file(folder.path() / "input.txt", parity_input(9));
    const process_result run = run_qmc(folder.path(), {"--no-pause", "--output=disk/output.txt"});
    const std::string kept = read_file(disk / "output.txt");
    ::umount(disk.c_str());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(kept, old);
}

// Standard output redirected to a file, standard input and error on a terminal: the prompt shows
// on the terminal, where the user is, and not in the file.
TEST(StandardStreams, PromptShowsOnTheTerminalWhenOutputIsRedirected)
{
    temp_folder folder;
    write_file(folder.path() / "input.txt", kSixMinterms);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    const std::string log = (folder.path() / "log.txt").string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setsid();
        const int fd = ::open(terminal.c_str(), O_RDWR); // becomes the controlling terminal
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || out < 0 || ::dup2(fd, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(fd, 2) < 0 ||
            ::chdir(folder.path().c_str()) != 0)
            ::_exit(127);
        ::execl(QMC_BINARY, QMC_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string screen;
    while (screen.find("Press any key to continue . . . ") == std::string::npos) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0)
            break;
        char chunk[256];
        const ssize_t got = ::read(master, chunk, sizeof chunk);
        if (got <= 0)
            break;
        screen.append(chunk, static_cast<std::size_t>(got));
    }
    EXPECT_NE(screen.find("Press any key to continue . . . "), std::string::npos) << screen;
    ASSERT_EQ(::write(master, "k", 1), 1);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    const std::string logged = read_file(log);
    EXPECT_EQ(logged.rfind(kReportStart, 0), 0u) << logged;
    EXPECT_EQ(logged.find("Press any key"), std::string::npos) << logged;
    EXPECT_EQ(read_file(folder.path() / "output.txt"), kSixMintermsResult);
}
#endif

} // namespace
