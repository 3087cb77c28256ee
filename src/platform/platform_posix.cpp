// The POSIX side of the platform unit: files through descriptors, signals, the terminal.
#ifndef _WIN32

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

file_status failure(const char* step, int error) { return {step, std::strerror(error)}; }

// A descriptor closed on every way out of its scope.
class descriptor {
public:
    explicit descriptor(int fd) : fd_(fd) {}
    ~descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    descriptor(const descriptor&) = delete;
    descriptor& operator=(const descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; returns the error of a failed close, else 0.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The signals that end a run from the keyboard, a terminal hang-up or `kill`, and that can be
// caught.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Holds back the interrupts for its lifetime; one that arrived meanwhile is delivered when it ends,
// so it never lands between two steps that must happen together.
class interrupts_held {
public:
    interrupts_held()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kInterrupts)
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &saved_);
    }
    ~interrupts_held() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
    interrupts_held(const interrupts_held&) = delete;
    interrupts_held& operator=(const interrupts_held&) = delete;

private:
    sigset_t saved_;
};

int write_all(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

std::string folder_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_in_folder(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from `path` to the file they finally name (which need not exist yet); a
// relative link is read from the link's own folder. Returns 0 or the error that stopped it.
int follow_links(std::string& path)
{
    constexpr int kMaxLinks = 40; // as the kernel allows in one path, so a loop ends in ELOOP
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        struct stat entry;
        if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return 0;
        std::string target(static_cast<std::size_t>(entry.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<std::size_t>(length));
        path = (!target.empty() && target[0] == '/') ? target : folder_of(path) + target;
    }
    return ELOOP;
}

// Writes `data` over the open file from its start and cuts it to that length. The space for the
// new length is reserved first, so that a full disk or a file size limit fails before a byte of
// the old contents is overwritten (a file system that cannot reserve is written all the same). The
// data goes before the cut, so that even a process killed midway leaves the old file's length, not
// an empty file.
file_status rewrite_in_place(descriptor& file, bool regular, std::string_view data)
{
    const interrupts_held held;
    int error = 0;
    if (regular && !data.empty()) {
        error = ::posix_fallocate(file.get(), 0, static_cast<off_t>(data.size()));
        if (error == EOPNOTSUPP || error == EINVAL)
            error = 0;
    }
    if (error == 0)
        error = write_all(file.get(), data);
    if (error == 0 && regular && ::ftruncate(file.get(), static_cast<off_t>(data.size())) != 0)
        error = errno;
    if (error == 0 && regular && ::fsync(file.get()) != 0)
        error = errno;
    if (const int closing = file.close(); error == 0)
        error = closing;
    return error == 0 ? file_status{} : failure("write", error);
}

// The atomic replacement: a temporary file beside `path`, flushed, then renamed over it.
// `folder_refused` tells that the folder would not take the temporary file.
file_status replace_through_temporary(const std::string& path, mode_t mode, std::string_view data,
                                      bool& folder_refused)
{
    // ".NAME.XXXXXX", with NAME cut where the whole would be longer than a name may be: mkstemp
    // still makes it unique, and it stays beside the file.
    constexpr std::size_t kAdded = 8; // the dot before, the dot and six characters after
    const std::string name = name_in_folder(path);
    std::string temporary = folder_of(path) + "." +
                            name.substr(0, std::min(name.size(), std::size_t{NAME_MAX} - kAdded)) +
                            ".XXXXXX";
    const interrupts_held held; // from before the file exists until it is renamed or removed
    descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) {
        folder_refused = errno == EACCES || errno == EPERM || errno == EROFS;
        return failure("write", errno);
    }
    int error = write_all(file.get(), data);
    if (error == 0 && ::fchmod(file.get(), mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (const int closing = file.close(); error == 0)
        error = closing;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure("write", error);
    }
    return {};
}

// Reads the open descriptor `fd` to its end, or until the sink wants no more.
file_status read_all(int fd, byte_sink& sink)
{
    static char chunk[1 << 12]; // one page: a small file touches no more
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure("read", errno);
        if (got == 0)
            return {};
        sink.take(chunk, static_cast<std::size_t>(got));
        if (!sink.wants_more())
            return {};
    }
}

int descriptor_of(standard_stream stream)
{
    switch (stream) {
    case standard_stream::input:
        return STDIN_FILENO;
    case standard_stream::output:
        return STDOUT_FILENO;
    case standard_stream::error:
        break;
    }
    return STDERR_FILENO;
}

mode_t new_file_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

file_status read_file(const std::string& path, byte_sink& sink)
{
    descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return failure("open", errno);
    return read_all(file.get(), sink);
}

file_status read_standard_input(byte_sink& sink)
{
    return read_all(descriptor_of(standard_stream::input), sink);
}

std::optional<standard_stream> stream_named_by(const std::string& path)
{
    struct stat named;
    if (::stat(path.c_str(), &named) != 0)
        return std::nullopt;
    for (const standard_stream stream : {standard_stream::output, standard_stream::error}) {
        struct stat open;
        if (::fstat(descriptor_of(stream), &open) == 0 && open.st_dev == named.st_dev &&
            open.st_ino == named.st_ino)
            return stream;
    }
    return std::nullopt;
}

file_status write_standard_stream(standard_stream stream, std::string_view data)
{
    const interrupts_held held;
    const int error = write_all(descriptor_of(stream), data);
    return error == 0 ? file_status{} : failure("write", error);
}

bool is_console(standard_stream stream) { return ::isatty(descriptor_of(stream)) == 1; }

void write_to_console(std::string_view text)
{
    descriptor terminal(::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (terminal.get() >= 0)
        write_all(terminal.get(), text);
}

// The order of the checks: links first, so that everything after them concerns the file the user
// means; then the system's own answer to opening that file for writing, so that a file the user
// made read-only stays an error; then the way of writing that keeps what the user set up.
file_status replace_file(const std::string& name, std::string_view data)
{
    // A pipe, terminal or device is opened through the name as given: the system follows the
    // links, some of which (a pipe's /dev/fd entry) name nothing in the file system.
    if (struct stat target; ::stat(name.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
                            !S_ISDIR(target.st_mode)) {
        descriptor file(::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
        if (file.get() < 0)
            return failure("write", errno);
        return rewrite_in_place(file, false, data);
    }
    std::string path = name;
    if (const int error = follow_links(path); error != 0)
        return failure("write", error);
    struct stat existing;
    if (::stat(path.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return failure("write", errno);
        bool folder_refused = false;
        return replace_through_temporary(path, new_file_mode(), data, folder_refused);
    }
    if (S_ISDIR(existing.st_mode))
        return failure("write", EISDIR);
    descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return failure("write", errno);
    const bool regular = S_ISREG(existing.st_mode);
    if (!regular || existing.st_nlink > 1)
        return rewrite_in_place(file, regular, data);
    bool folder_refused = false;
    const mode_t kept_mode = existing.st_mode & 0777; // never set-user-ID, set-group-ID or sticky
    const file_status replaced = replace_through_temporary(path, kept_mode, data, folder_refused);
    if (replaced.ok() || !folder_refused)
        return replaced;
    return rewrite_in_place(file, regular, data);
}

void prepare_process()
{
    // A closed descriptor 0, 1 or 2 would be handed out by the next open(), and the report would
    // then go into a file the program writes: each one that is closed is opened on /dev/null.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    // A reader that went away makes writes to standard output fail, instead of ending the run
    // before it writes its file or its error message.
    std::signal(SIGPIPE, SIG_IGN);
    // Likewise a file size limit (ulimit -f): the write fails with "File too large" and the run
    // ends with that message, its temporary file removed, instead of being killed midway.
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

termios saved_terminal;                      // the settings the pause puts back
volatile std::sig_atomic_t terminal_raw = 0; // the terminal is in the pause's mode

// An interrupt during the pause: put the terminal back, then end as the signal would have.
extern "C" void restore_terminal_and_end(int signal)
{
    if (terminal_raw)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    std::raise(signal); // the handler was reset to the default when it was entered
}

ssize_t read_retrying(void* into, std::size_t size)
{
    ssize_t got;
    do
        got = ::read(STDIN_FILENO, into, size);
    while (got < 0 && errno == EINTR);
    return got;
}

// Takes the rest of a key that sends several bytes: an escape sequence's bytes follow the escape
// closely (0.1 s is allowed for them over a slow line); other bytes already typed come with it.
void drain_rest_of_key(termios settings, bool after_escape)
{
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = after_escape ? 1 : 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    char rest[64];
    while (read_retrying(rest, sizeof rest) > 0) {
    }
}

} // namespace

void wait_for_key()
{
    char key;
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_terminal) != 0) {
        read_retrying(&key, 1);
        return;
    }
    struct sigaction restore = {};
    restore.sa_handler = restore_terminal_and_end;
    restore.sa_flags = SA_RESETHAND;
    sigemptyset(&restore.sa_mask);
    struct sigaction previous[std::size(kInterrupts)];
    for (std::size_t k = 0; k < std::size(kInterrupts); ++k)
        ::sigaction(kInterrupts[k], &restore, &previous[k]);

    termios raw = saved_terminal;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    terminal_raw = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    if (read_retrying(&key, 1) == 1)
        drain_rest_of_key(raw, key == '\x1b');
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal);
    terminal_raw = 0;

    for (std::size_t k = 0; k < std::size(kInterrupts); ++k)
        ::sigaction(kInterrupts[k], &previous[k], nullptr);
}

} // namespace platform

#endif
