#include "output_file.h"

#include <cassert>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "pla_file.h"
#include "platform.h"
#include "run_error.h"
#include "stream_names.h"

// The three characters of every position and value are laid out once per call; each term is
// then assembled from them in a local line, which keeps the table's fields out of the way of the
// character stores.
std::size_t format_terms(char* text, int& lines)
{
    char groups[kPositions][3][3];
    for (int p = 0; p < variables; ++p) {
        const char letter = static_cast<char>(variables - p + 96);
        const char complemented[3] = {' ', letter, '\''};
        const char plain[3] = {' ', letter, ' '};
        std::memcpy(groups[p][kZero], complemented, 3);
        std::memcpy(groups[p][kOne], plain, 3);
        std::memset(groups[p][kEliminated], ' ', 3);
    }
    const std::string_view line_break = platform::kLineBreak;
    const std::size_t line_size = 3 * static_cast<std::size_t>(variables) + line_break.size();
    std::size_t size = 0;
    lines = 0;
    for (int t = 0; t < licznik; ++t) {
        if (tabela[t].in_cover != 1)
            continue;
        assert(size + line_size <= kMaxOutputBytes);
        char line[3 * kPositions + 2];
        for (int p = variables - 1, k = 0; p >= 0; --p, k += 3) {
            assert(tabela[t].bits[p] <= kEliminated);
            std::memcpy(line + k, groups[p][tabela[t].bits[p]], 3);
        }
        std::memcpy(line + line_size - line_break.size(), line_break.data(), line_break.size());
        std::memcpy(text + size, line, line_size);
        size += line_size;
        ++lines;
    }
    return size;
}

std::vector<cube> chosen_terms()
{
    std::vector<cube> chosen;
    for (int t = 0; t < licznik; ++t)
        if (tabela[t].in_cover == 1)
            chosen.push_back(masks_of(tabela[t]));
    return chosen;
}

// Standard output, or the very file open as standard output or error, is written as it is open
// (appended to where it is open for appending): replacing it would cut it off from the stream.
void replace_file(const char* name, const char* data, std::size_t size)
{
    const std::string_view contents(data, size);
    const std::string path = name;
    const std::optional<platform::standard_stream> stream = path == kStandardStreamName
                                                                ? platform::standard_stream::output
                                                                : platform::stream_named_by(path);
    const platform::file_status status = stream ? platform::write_standard_stream(*stream, contents)
                                                : platform::replace_file(path, contents);
    if (!status.ok())
        throw run_error(
            "cannot write " +
            (path == kStandardStreamName ? std::string(kStandardOutputShown) : "\"" + path + "\"") +
            ": " + status.reason);
}

void do_pliku(const std::string& path, output_format format)
{
    static char text[kMaxOutputBytes];
    int lines = 0;
    if (format == output_format::terms) {
        const std::size_t size = format_terms(text, lines);
        replace_file(path.c_str(), text, size);
    } else {
        const std::vector<cube> chosen = chosen_terms();
        lines = static_cast<int>(chosen.size());
        const std::string result = format_result(format, chosen, variables, input_names);
        replace_file(path.c_str(), result.data(), result.size());
    }
    std::cout << "Liczba skladnikow wyjsciowych " << lines << "\n";
}
