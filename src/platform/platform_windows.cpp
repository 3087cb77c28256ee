// The Windows side of the platform unit: files through handles with wide names, console control
// events, the console's keyboard.
#ifdef _WIN32

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <conio.h>

namespace platform {
namespace {

// The reasons are the texts the C library gives for the errno value that matches the system's
// error, so that a message reads the same as on POSIX systems ("Permission denied").
int errno_of(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    default:
        return EIO;
    }
}

file_status failure_errno(const char* step, int error) { return {step, std::strerror(error)}; }

file_status failure(const char* step, DWORD error)
{
    if (error == ERROR_CANT_RESOLVE_FILENAME) // a loop of links; the C library has no text for it
        return {step, "Too many levels of symbolic links"};
    return failure_errno(step, errno_of(error));
}

// File names arrive as UTF-8; Windows takes them as UTF-16.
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

// A handle closed on every way out of its scope.
class handle {
public:
    explicit handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~handle()
    {
        if (valid())
            ::CloseHandle(h_);
    }
    handle(const handle&) = delete;
    handle& operator=(const handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    // Closes it now; returns the error of a failed close, else 0.
    DWORD close()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(h) ? 0 : ::GetLastError();
    }

private:
    HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Console control events (Ctrl-C, Ctrl-Break, closing the window, logging off) are held back while
// a file is written: the handler waits for the writing to end, and one that arrived meanwhile then
// ends the process as the event would have, so none lands between two steps that belong together.
SRWLOCK event_lock = SRWLOCK_INIT;
bool writing = false;       // a file is being written
bool event_arrived = false; // an event came while it was

BOOL WINAPI hold_back_while_writing(DWORD)
{
    ::AcquireSRWLockExclusive(&event_lock);
    if (!writing) {
        ::ReleaseSRWLockExclusive(&event_lock);
        return FALSE; // the usual handling: the process ends
    }
    event_arrived = true;
    ::ReleaseSRWLockExclusive(&event_lock);
    // The writer ends the process when it is done; this thread of the handler waits for that.
    for (;;)
        ::Sleep(INFINITE);
}

class interrupts_held {
public:
    interrupts_held()
    {
        static const bool installed = ::SetConsoleCtrlHandler(hold_back_while_writing, TRUE) != 0;
        (void)installed;
        ::AcquireSRWLockExclusive(&event_lock);
        writing = true;
        ::ReleaseSRWLockExclusive(&event_lock);
    }
    ~interrupts_held()
    {
        ::AcquireSRWLockExclusive(&event_lock);
        writing = false;
        const bool arrived = event_arrived;
        ::ReleaseSRWLockExclusive(&event_lock);
        if (arrived)
            ::ExitProcess(STATUS_CONTROL_C_EXIT); // as the default handling of Ctrl-C ends it
    }
    interrupts_held(const interrupts_held&) = delete;
    interrupts_held& operator=(const interrupts_held&) = delete;
};

DWORD write_all(HANDLE file, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!::WriteFile(file, data.data() + done, chunk, &wrote, nullptr))
            return ::GetLastError();
        done += wrote;
    }
    return 0;
}

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::size_t name_start(const std::wstring& path)
{
    for (std::size_t k = path.size(); k > 0; --k)
        if (is_separator(path[k - 1]) || path[k - 1] == L':')
            return k;
    return 0;
}

// Follows symbolic links and junctions from `path` to the file they finally name. A file that is
// no link is left as it is.
DWORD follow_links(std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return 0;
    handle target(::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target.valid())
        return ::GetLastError();
    std::wstring final_path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(target.get(), final_path.data(),
                                                         static_cast<DWORD>(final_path.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return ::GetLastError();
        if (length < final_path.size()) {
            final_path.resize(length);
            break;
        }
        final_path.resize(length + 1);
    }
    path = final_path;
    return 0;
}

// Makes the open file at least `size` bytes long, so that its disk space is there before a byte of
// it is overwritten; a full disk fails here and leaves the old contents whole.
DWORD reserve(HANDLE file, std::size_t size)
{
    LARGE_INTEGER current = {};
    if (!::GetFileSizeEx(file, &current))
        return ::GetLastError();
    if (static_cast<unsigned long long>(current.QuadPart) >= size)
        return 0;
    LARGE_INTEGER end = {};
    end.QuadPart = static_cast<LONGLONG>(size);
    if (!::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) || !::SetEndOfFile(file))
        return ::GetLastError();
    return 0;
}

// Writes `data` over the open file from its start and cuts it to that length. The space for the
// new length is reserved first; the data goes before the cut, so that even a process killed midway
// leaves the old file's length, not an empty file.
file_status rewrite_in_place(handle& file, bool regular, std::string_view data)
{
    const interrupts_held held;
    DWORD error = regular ? reserve(file.get(), data.size()) : 0;
    if (regular && error == 0) {
        LARGE_INTEGER start = {};
        if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN))
            error = ::GetLastError();
    }
    if (error == 0)
        error = write_all(file.get(), data);
    if (error == 0 && regular && !::SetEndOfFile(file.get()))
        error = ::GetLastError();
    if (error == 0 && regular && !::FlushFileBuffers(file.get()))
        error = ::GetLastError();
    if (const DWORD closing = file.close(); error == 0)
        error = closing;
    return error == 0 ? file_status{} : failure("write", error);
}

// A name for the temporary file that no other file has yet, as mkstemp makes one:
// ".NAME.XXXXXX" in the target's folder.
std::wstring temporary_name(const std::wstring& path, unsigned attempt)
{
    static unsigned long long state =
        ::GetTickCount64() ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 32);
    state = state * 6364136223846793005ull + 1442695040888963407ull + attempt;
    static const wchar_t digits[] =
        L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::wstring suffix;
    unsigned long long bits = state >> 16;
    for (int k = 0; k < 6; ++k, bits /= 62)
        suffix += digits[bits % 62];
    // The name is cut where the whole would be longer than a name may be (255 characters).
    constexpr std::size_t kLongestName = 255;
    constexpr std::size_t kAdded = 8; // the dot before, the dot and six characters after
    const std::size_t start = name_start(path);
    const std::wstring name = path.substr(start);
    return path.substr(0, start) + L"." + name.substr(0, kLongestName - kAdded) + L"." + suffix;
}

// The atomic replacement: a temporary file beside `path`, flushed, then moved over it with the
// move itself written through to the disk. `attributes` are given to the new file (the old file's
// hidden, system and archive flags). `folder_refused` tells that the folder would not take the
// temporary file.
file_status replace_through_temporary(const std::wstring& path, DWORD attributes,
                                      std::string_view data, bool& folder_refused)
{
    const interrupts_held held; // from before the file exists until it is moved or removed
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_FILE_EXISTS;
    for (unsigned attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        temporary = temporary_name(path, attempt);
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        error = created == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
    }
    handle file(created);
    if (!file.valid()) {
        folder_refused = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
        return failure("write", error);
    }
    error = write_all(file.get(), data);
    if (error == 0 && !::FlushFileBuffers(file.get()))
        error = ::GetLastError();
    if (const DWORD closing = file.close(); error == 0)
        error = closing;
    if (error == 0 && attributes != 0 && !::SetFileAttributesW(temporary.c_str(), attributes))
        error = ::GetLastError();
    if (error == 0 && !::MoveFileExW(temporary.c_str(), path.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error != 0) {
        ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(temporary.c_str());
        return failure("write", error);
    }
    return {};
}

// Reads the open handle to its end (or a pipe's), or until the sink wants no more.
file_status read_all(HANDLE file, byte_sink& sink)
{
    static char chunk[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                return {}; // the end of a pipe
            return failure("read", error);
        }
        if (got == 0)
            return {};
        sink.take(chunk, got);
        if (!sink.wants_more())
            return {};
    }
}

HANDLE standard_handle(standard_stream stream)
{
    switch (stream) {
    case standard_stream::input:
        return ::GetStdHandle(STD_INPUT_HANDLE);
    case standard_stream::output:
        return ::GetStdHandle(STD_OUTPUT_HANDLE);
    case standard_stream::error:
        break;
    }
    return ::GetStdHandle(STD_ERROR_HANDLE);
}

} // namespace

file_status read_file(const std::string& name, byte_sink& sink)
{
    const std::wstring path = wide(name);
    handle file(::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        // A folder cannot be opened as a file here; on POSIX it opens and its reading fails.
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return failure_errno("read", EISDIR);
        return failure("open", error);
    }
    return read_all(file.get(), sink);
}

file_status read_standard_input(byte_sink& sink)
{
    const HANDLE in = standard_handle(standard_stream::input);
    if (in == nullptr || in == INVALID_HANDLE_VALUE)
        return {};
    return read_all(in, sink);
}

std::optional<standard_stream> stream_named_by(const std::string& name)
{
    handle named(::CreateFileW(wide(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION file = {};
    if (!named.valid() || !::GetFileInformationByHandle(named.get(), &file))
        return std::nullopt;
    for (const standard_stream stream : {standard_stream::output, standard_stream::error}) {
        BY_HANDLE_FILE_INFORMATION open = {};
        if (::GetFileInformationByHandle(standard_handle(stream), &open) &&
            open.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
            open.nFileIndexHigh == file.nFileIndexHigh && open.nFileIndexLow == file.nFileIndexLow)
            return stream;
    }
    return std::nullopt;
}

file_status write_standard_stream(standard_stream stream, std::string_view data)
{
    const interrupts_held held;
    const DWORD error = write_all(standard_handle(stream), data);
    return error == 0 ? file_status{} : failure("write", error);
}

bool is_console(standard_stream stream)
{
    DWORD mode = 0;
    return ::GetConsoleMode(standard_handle(stream), &mode) != 0;
}

void write_to_console(std::string_view text)
{
    handle console(::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    if (console.valid())
        write_all(console.get(), text);
}

// The order of the checks, as on POSIX: links first, so that everything after them concerns the
// file the user means; then the system's own answer to opening that file for writing, so that a
// read-only file stays an error; then the way of writing that keeps what the user set up.
file_status replace_file(const std::string& name, std::string_view data)
{
    std::wstring path = wide(name);
    if (const DWORD error = follow_links(path); error != 0)
        return failure("write", error);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return failure("write", error);
        bool folder_refused = false;
        return replace_through_temporary(path, 0, data, folder_refused);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return failure_errno("write", EISDIR);
    // Opening it for writing refuses a read-only file too, but not for every account (wine run by
    // root lets it through): the flag is checked first.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return failure_errno("write", EACCES);
    handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return failure("write", ::GetLastError()); // a read-only file: "Permission denied"
    const bool regular = ::GetFileType(file.get()) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION information = {};
    const bool linked = regular && ::GetFileInformationByHandle(file.get(), &information) &&
                        information.nNumberOfLinks > 1;
    if (!regular || linked)
        return rewrite_in_place(file, regular, data);
    // The old file must not be open while it is replaced; it is opened again should the folder
    // refuse the temporary file.
    file.close();
    bool folder_refused = false;
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    const file_status replaced = replace_through_temporary(path, kept, data, folder_refused);
    if (replaced.ok() || !folder_refused)
        return replaced;
    handle again(::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!again.valid())
        return failure("write", ::GetLastError());
    return rewrite_in_place(again, regular, data);
}

void prepare_process()
{
    // A process started without a standard stream (by a program that gave it none) gets the null
    // device in its place, so that the report and the messages are written somewhere harmless.
    // Standard output stays in text mode: the console shows "\r\n" line ends.
    struct standard {
        DWORD which;
        FILE* stream;
        const char* mode;
    };
    const standard streams[] = {{STD_INPUT_HANDLE, stdin, "r"},
                                {STD_OUTPUT_HANDLE, stdout, "w"},
                                {STD_ERROR_HANDLE, stderr, "w"}};
    for (const standard& s : streams) {
        const HANDLE h = ::GetStdHandle(s.which);
        if (h == nullptr || h == INVALID_HANDLE_VALUE)
            std::freopen("NUL", s.mode, s.stream);
    }
}

void wait_for_key()
{
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (in != nullptr && in != INVALID_HANDLE_VALUE && ::GetConsoleMode(in, &mode)) {
        // _getch sets the console's mode for the one key and puts it back itself. A key that has
        // no character (an arrow, a function key) comes as two codes, 0 or 0xE0 and the key's
        // own: both are taken, so that the second does not reach the next program.
        const int key = ::_getch();
        if (key == 0 || key == 0xe0)
            ::_getch();
        return;
    }
    if (in == nullptr || in == INVALID_HANDLE_VALUE)
        return;
    char byte;
    DWORD got = 0;
    ::ReadFile(in, &byte, 1, &got, nullptr);
}

} // namespace platform

#endif
