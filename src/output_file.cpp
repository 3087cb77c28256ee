#include "output_file.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kOutputName = "output.txt";

[[noreturn]] void fail_write(const char* name, int error)
{
    throw run_error(std::string("cannot write \"") + name + "\": " + std::strerror(error));
}

// The permissions the replaced file keeps: those of the existing file, or those a newly created
// file would get.
mode_t mode_for(const char* name)
{
    struct stat existing;
    if (::stat(name, &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::size_t format_terms(char* text, int& lines)
{
    std::size_t size = 0;
    lines = 0;
    for (int t = 0; t < licznik; ++t) {
        if (tabela[t].in_cover != 1)
            continue;
        assert(size + 3 * kPositions + 1 <= kMaxOutputBytes);
        for (int p = variables - 1; p >= 0; --p) {
            const char letter = static_cast<char>(variables - p + 96);
            const std::uint16_t position = tabela[t].bits[p];
            text[size++] = ' ';
            text[size++] = position == kEliminated ? ' ' : letter;
            text[size++] = position == kZero ? '\'' : ' ';
        }
        text[size++] = '\n';
        ++lines;
    }
    return size;
}

void replace_file(const char* name, const char* data, std::size_t size)
{
    std::string temporary = std::string(".") + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        fail_write(name, errno);
    int error = 0;
    for (std::size_t done = 0; done < size && error == 0;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
    }
    if (error == 0 && ::fchmod(fd, mode_for(name)) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), name) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        fail_write(name, error);
    }
}

void do_pliku()
{
    static char text[kMaxOutputBytes];
    int lines = 0;
    const std::size_t size = format_terms(text, lines);
    replace_file(kOutputName, text, size);
    std::cout << "Liczba skladnikow wyjsciowych " << lines << "\n";
}
