// The operating system's services: the one unit that knows which system it runs on. The POSIX side
// is platform_posix.cpp, the Windows side platform_windows.cpp; the rest of the program is plain
// C++ and reaches files, signals and the console only through these functions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The line break of the text files the program writes, as the platform's own tools write them.
#ifdef _WIN32
inline constexpr std::string_view kLineBreak = "\r\n";
#else
inline constexpr std::string_view kLineBreak = "\n";
#endif

// How a file operation ended: `failed` is empty on success, else the step that failed ("open",
// "read", "write"), and `reason` is the system's description of the error ("Permission denied").
struct file_status {
    std::string failed;
    std::string reason;
    bool ok() const { return failed.empty(); }
};

// Receives a file's bytes in chunks of any size, in order. It may throw to stop the reading; the
// file is closed either way.
class byte_sink {
public:
    virtual void take(const char* data, std::size_t size) = 0;
    // False once the sink has read all it needs: the reading stops there, so that an endless
    // stream after the data's end is never read.
    virtual bool wants_more() const { return true; }

protected:
    ~byte_sink() = default;
};

// Reads the file `path` in binary mode (no byte is translated or ends the file early) and passes
// its contents to `sink`.
file_status read_file(const std::string& path, byte_sink& sink);

// The standard streams.
enum class standard_stream { input, output, error };

// Reads standard input in binary mode, as read_file reads a file.
file_status read_standard_input(byte_sink& sink);

// The standard stream, output or error, that is open on the file `path` names (through any link):
// the same file, pipe, terminal or device. None when `path` names neither or does not exist.
std::optional<standard_stream> stream_named_by(const std::string& path);

// Writes `data` to standard output or standard error as it is open: at its position, or at its
// end where it is open for appending. Interrupts are held back meanwhile, as in replace_file.
file_status write_standard_stream(standard_stream stream, std::string_view data);

// True when the stream is an interactive console (a terminal).
bool is_console(standard_stream stream);

// Writes `text` to the console the process was started from, whatever its standard streams are
// (the controlling terminal on POSIX); nothing where there is none.
void write_to_console(std::string_view text);

// Replaces the contents of the file `path` with `data`, respecting what the user set up:
// - a file its permissions do not let this process write is refused, as opening it would be;
// - a symbolic link is followed: the file it names is written, the link stays;
// - a file with a single link in a writable folder is replaced atomically: the bytes go to a
//   temporary file in the same folder, flushed to the disk, then renamed over it, so that a
//   failure, an interrupt or a power cut leaves the old file or the new one, never a mix;
// - a file with more than one hard link, or one in a folder that cannot take the temporary file,
//   is rewritten in place, which keeps its links, once the space for `data` is reserved, so that a
//   full disk leaves the old contents whole;
// - a file that is not a regular file (a pipe, a terminal, a device) is written directly;
// - the temporary file's name is never too long where the file's own name is legal;
// - the new file keeps the old one's permission bits, less set-user-ID, set-group-ID and sticky;
//   a new file gets what the system gives a new file (0666 less the umask on POSIX).
// Interrupts that can be caught (Ctrl-C, SIGTERM, SIGHUP, a console close) are held back while
// the file is being written, so that none leaves a temporary file behind or the file half written.
file_status replace_file(const std::string& path, std::string_view data);

// Prepares the process for a run: a closed or broken standard stream must not end it or take the
// place of a file it opens, a file size limit makes a write fail instead of ending the process,
// and standard output carries the report as this platform's console shows text.
void prepare_process();

// Waits for one key press on a console, the whole key (a key that sends several codes, such as an
// arrow, is consumed completely) and restores the console's settings on every way out, an interrupt
// included. When standard input is not a console it reads one byte of it, or its end.
void wait_for_key();

} // namespace platform
