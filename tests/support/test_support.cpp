#include "test_support.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <random>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "cube.h"
#include "platform.h"

std::string parity_input(int variables)
{
    std::string contents;
    for (unsigned m = 0; m < (1u << variables); ++m)
        if (std::popcount(m) % 2 == 1)
            contents += std::to_string(m) + "\n";
    return contents;
}

std::string random_input(unsigned seed, int variables, double density, double dc_share)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string> lines;
    for (int m = 0; m < (1 << variables); ++m) {
        if (unit(random) >= density)
            continue;
        std::string number = std::to_string(m);
        if (unit(random) < 0.05 && number.size() < 6)
            number = "0" + number;
        const int copies = unit(random) < 0.03 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            if (unit(random) < dc_share)
                lines.push_back(unit(random) < 0.5 ? "x" + number : number + "x");
            else
                lines.push_back(number);
        }
    }
    std::shuffle(lines.begin(), lines.end(), random);
    if (lines.size() > 20000)
        lines.resize(20000);
    std::string contents;
    for (const auto& line : lines)
        contents += line + "\n";
    return contents;
}

std::string full_table_input(bool one_row_more)
{
    // Prefixes on positions 10..15 of even weight: any two differ in at least two positions.
    const unsigned prefixes[] = {0x00, 0x03, 0x05, 0x06, 0x09, 0x0a, 0x0c, 0x11, 0x12, 0x14, 0x18};
    const int free_bits[] = {10, 9, 9, 6, 6, 4, 3, 2, 2, 0, 0};
    const int cubes = one_row_more ? 11 : 10;
    std::string contents;
    for (int c = 0; c < cubes; ++c)
        for (unsigned m = 0; m < (1u << free_bits[c]); ++m)
            contents += std::to_string(prefixes[c] << 10 | m) + "\n";
    return contents;
}

listed_function function_of(const std::string& input_contents)
{
    // A care line wins over an x line of the same minterm.
    listed_function function;
    function.kind.assign(1 << kPositions, 0);
    int largest = 0;
    std::istringstream lines(input_contents);
    for (std::string line; std::getline(lines, line);) {
        std::string digits;
        bool dont_care = false;
        for (char c : line) {
            if (c >= '0' && c <= '9')
                digits += c;
            dont_care = dont_care || c == 'x';
        }
        if (digits.empty())
            continue;
        const int m = std::stoi(digits);
        largest = std::max(largest, m);
        if (!dont_care)
            function.kind[m] = 1;
        else if (function.kind[m] == 0)
            function.kind[m] = 2;
    }
    while ((largest >> function.variables) != 0)
        ++function.variables;
    function.kind.resize(std::size_t{1} << function.variables);
    return function;
}

std::vector<bool> evaluate_terms(const std::string& output, int variables, std::string& error)
{
    // Each line: 3 characters per variable, most significant first.
    std::vector<std::pair<unsigned, unsigned>>
        terms; // (mask of variables that occur, their values)
    std::istringstream terms_text(output);
    error.clear();
    for (std::string line; std::getline(terms_text, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // the platform's line break may be CR LF
        if (line.size() != std::size_t{3} * static_cast<std::size_t>(variables)) {
            error = "line \"" + line + "\" does not have 3 characters per variable";
            return {};
        }
        unsigned mask = 0, values = 0;
        for (int v = 0; v < variables; ++v) {
            const std::string group = line.substr(std::size_t{3} * static_cast<std::size_t>(v), 3);
            const int position = variables - 1 - v;
            const std::string letter(1, static_cast<char>('a' + v));
            if (group == "   ")
                continue;
            mask |= 1u << position;
            if (group == " " + letter + " ") {
                values |= 1u << position;
            } else if (group != " " + letter + "'") {
                error = "bad group \"" + group + "\" in \"" + line + "\"";
                return {};
            }
        }
        terms.emplace_back(mask, values);
    }
    // Every minterm of a term: the variables that do not occur run through all their values.
    std::vector<bool> on(1u << variables, false);
    const unsigned all = (1u << variables) - 1;
    for (const auto& [mask, values] : terms) {
        const unsigned free = all & ~mask;
        for (unsigned sub = free;; sub = (sub - 1) & free) {
            on[values | sub] = true;
            if (sub == 0)
                break;
        }
    }
    return on;
}

std::string check_cover(const std::string& input_contents, const std::string& output)
{
    const listed_function function = function_of(input_contents);
    std::string error;
    const std::vector<bool> on = evaluate_terms(output, function.variables, error);
    if (!error.empty())
        return error;
    for (int m = 0; m < (1 << function.variables); ++m) {
        if (function.kind[m] == 1 && !on[m])
            return "care minterm " + std::to_string(m) + " is not covered";
        if (function.kind[m] == 0 && on[m])
            return "minterm " + std::to_string(m) + " is covered but not listed";
    }
    return "";
}

std::filesystem::path find_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    for (std::string folder; std::getline(folders, folder, separator);) {
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored))
            return std::filesystem::absolute(candidate, ignored);
    }
    return {};
}

bool tools_can_run(const char* tool, std::filesystem::path& where)
{
#ifdef _WIN32
    (void)tool;
    (void)where;
    return false;
#else
    where = find_on_path(tool);
    return !where.empty();
#endif
}

std::string cannot_run(const char* tool)
{
#ifdef _WIN32
    return std::string(tool) + " is a Linux program here: the Windows build does not start it";
#else
    return std::string(tool) + " (Debian package " + tool + ") is not installed";
#endif
}

// A random name, and another one should it exist already: create_directory tells which it made.
temp_folder::temp_folder()
{
    static std::mt19937_64 random(std::random_device{}());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "qmc-test-";
        for (int k = 0; k < 10; ++k)
            name += letters[random() % (sizeof letters - 1)];
        const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
        if (std::filesystem::create_directory(candidate)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

temp_folder::~temp_folder()
{
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string native_lines(const std::string& text)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += platform::kLineBreak;
        else
            result += c;
    }
    return result;
}

std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> entries_of(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void write_file(const std::filesystem::path& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
