#include "process_runner.h"

#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

std::filesystem::path capture_path(const char* stream)
{
    static std::atomic<int> next{0};
    static const auto stamp =
        std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
    return std::filesystem::temp_directory_path() /
           ("qmc-run-" + stamp + "-" + std::to_string(next++) + "." + stream);
}

std::string take_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text.str();
}

} // namespace

process_result run_process(const process_options& options)
{
    running_process process(options);
    return process.wait();
}

#ifndef _WIN32

namespace {

constexpr uid_t kNobody = 65534;

// In the child, between fork and exec: only calls that are safe there, and a failure ends it
// with status 127, which no test expects of the program.
[[noreturn]] void start_child(const process_options& options, const std::string& program,
                              const std::vector<char*>& argv, const std::string& out,
                              const std::string& err, int pipe_write_end)
{
    const std::string in =
        options.standard_input.empty() ? "/dev/null" : options.standard_input.string();
    const int in_fd = ::open(in.c_str(), O_RDONLY);
    const int out_fd = pipe_write_end >= 0
                           ? pipe_write_end
                           : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || ::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 ||
        ::dup2(err_fd, 2) < 0 || ::chdir(options.folder.c_str()) != 0)
        ::_exit(127);
    if (options.unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        ::_exit(127);
    if (options.address_space_limit != 0) {
        const rlimit limit{options.address_space_limit, options.address_space_limit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(127);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

} // namespace

running_process::running_process(const process_options& options)
    : out_path_(capture_path("out")), err_path_(capture_path("err"))
{
    const std::string program = options.program.string();
    std::vector<std::string> words{program};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipe_ends[2] = {-1, -1};
    if (options.output_reader_gone) {
        if (::pipe(pipe_ends) != 0)
            throw std::runtime_error("cannot create a pipe");
        ::close(pipe_ends[0]); // the reader is gone before the program starts
    }
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0)
        start_child(options, program, argv, out_path_.string(), err_path_.string(), pipe_ends[1]);
    if (pipe_ends[1] >= 0)
        ::close(pipe_ends[1]);
    handle_ = pid;
}

running_process::~running_process()
{
    if (!waited_) {
        send_signal(SIGKILL);
        wait();
    }
}

void running_process::send_signal(int signal) { ::kill(static_cast<pid_t>(handle_), signal); }

process_result running_process::wait()
{
    int raw = 0;
    while (::waitpid(static_cast<pid_t>(handle_), &raw, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    process_result result;
    if (WIFEXITED(raw))
        result.exit_status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        result.signal = WTERMSIG(raw);
    result.out = take_file(out_path_);
    result.err = take_file(err_path_);
    return result;
}

bool running_as_root() { return ::geteuid() == 0; }

void hand_to_unprivileged_user(const std::filesystem::path& path)
{
    if (running_as_root() && ::chown(path.c_str(), kNobody, kNobody) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " to the unprivileged user");
}

#else

namespace {

std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          size);
    return result;
}

// One argument as the C runtime of the started program splits its command line back into
// arguments: quoted when it holds a blank or a quote (or is empty), with a quote and the
// backslashes before a quote or the closing quote doubled up.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

// A handle the child inherits, closed in the parent once the child has it.
class inherited_handle {
public:
    explicit inherited_handle(HANDLE h) : h_(h)
    {
        if (h_ == INVALID_HANDLE_VALUE || h_ == nullptr)
            throw std::runtime_error("cannot open a standard stream for the program");
    }
    ~inherited_handle() { ::CloseHandle(h_); }
    inherited_handle(const inherited_handle&) = delete;
    inherited_handle& operator=(const inherited_handle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

HANDLE open_inherited(const std::filesystem::path& path, DWORD access, DWORD creation)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(path.wstring().c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, creation,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE pipe_without_reader()
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    if (!::CreatePipe(&reader, &writer, &inherit, 0))
        return INVALID_HANDLE_VALUE;
    ::CloseHandle(reader); // the reader is gone before the program starts
    return writer;
}

} // namespace

running_process::running_process(const process_options& options)
    : out_path_(capture_path("out")), err_path_(capture_path("err"))
{
    // Made absolute from the tests' own working folder, since the child starts in another one.
    const std::wstring program = std::filesystem::absolute(options.program).wstring();
    std::wstring command_line = quoted(program);
    for (const std::string& argument : options.arguments)
        command_line += L" " + quoted(wide(argument));

    const inherited_handle in(open_inherited(
        options.standard_input.empty() ? std::filesystem::path("NUL") : options.standard_input,
        GENERIC_READ, OPEN_EXISTING));
    const inherited_handle out(options.output_reader_gone
                                   ? pipe_without_reader()
                                   : open_inherited(out_path_, GENERIC_WRITE, CREATE_ALWAYS));
    const inherited_handle err(open_inherited(err_path_, GENERIC_WRITE, CREATE_ALWAYS));
    if (options.output_reader_gone)
        std::ofstream(out_path_).close(); // nothing is captured; wait() reads an empty file

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = out.get();
    startup.hStdError = err.get();
    PROCESS_INFORMATION started = {};
    const std::wstring folder = options.folder.wstring();
    // wine, busy with other processes, now and then refuses a start with ERROR_INTERNAL_ERROR and
    // accepts the same one right after: that error alone is tried again, a few times.
    DWORD error = ERROR_INTERNAL_ERROR;
    for (int attempt = 0; attempt < 5 && error == ERROR_INTERNAL_ERROR; ++attempt) {
        if (attempt > 0)
            ::Sleep(100);
        error =
            ::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &started)
                ? 0
                : ::GetLastError();
    }
    if (error != 0)
        throw std::runtime_error("cannot start " + options.program.string() + ": error " +
                                 std::to_string(error));
    ::CloseHandle(started.hThread);
    handle_ = reinterpret_cast<long long>(started.hProcess);
}

running_process::~running_process()
{
    if (!waited_) {
        ::TerminateProcess(reinterpret_cast<HANDLE>(handle_), 1);
        wait();
    }
}

void running_process::send_signal(int)
{
    throw std::logic_error("signals are POSIX; Windows processes have none");
}

process_result running_process::wait()
{
    const HANDLE process = reinterpret_cast<HANDLE>(handle_);
    ::WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    waited_ = true;
    process_result result;
    result.exit_status = static_cast<int>(code);
    result.out = take_file(out_path_);
    result.err = take_file(err_path_);
    return result;
}

// Windows has no root whose rights a test must shed: the tests run with the user's own.
bool running_as_root() { return false; }

void hand_to_unprivileged_user(const std::filesystem::path&) {}

#endif
