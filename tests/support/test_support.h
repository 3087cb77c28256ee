// Helpers shared by the test suites: inputs, the independent check of a result, temporary folders,
// files. (Running the stages in-process and the output of the table they leave: in_process_run.h.)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A seeded random input file: minterms of a function of `variables` variables, each listed with
// probability `density`, a share `dc_share` of them as don't-cares, some lines repeated and some
// written with leading zeros or the x in another place, in shuffled order.
std::string random_input(unsigned seed, int variables, double density, double dc_share);

// The odd minterms of `variables` variables, one a line: parity, whose 2^(variables-1) minterms
// merge with nothing, so every one is a prime and a term of the result.
std::string parity_input(int variables);

// An input whose merging fills the term table exactly: disjoint cubes of 10, 9, 9, 6, 6, 4, 3, 2, 2
// and 0 free variables, kept two positions apart so that they never merge with each other, give
// 3^10 + 2 * 3^9 + 2 * 3^6 + 3^4 + 3^3 + 2 * 3^2 + 1 = 100000 rows. With `one_row_more`, one more
// lone minterm needs row 100001.
std::string full_table_input(bool one_row_more);

// Checks a result independently of the stages: reads `output` back as product terms and evaluates
// them over all inputs of the function in `input_contents`. Returns "" when every care minterm is
// covered and no minterm outside the listed ones (care or don't-care) is, else what is wrong.
std::string check_cover(const std::string& input_contents, const std::string& output);

// The function an input file lists: per minterm 0 (not listed), 1 (care) or 2 (don't-care only),
// over the bit length of its largest minterm.
struct listed_function {
    int variables = 0;
    std::vector<int> kind;
};
listed_function function_of(const std::string& input_contents);

// The value on every input of the sum of the product terms in `output` (three characters per
// variable, as qmc writes them) over `variables` variables; "" or what is malformed in `error`.
std::vector<bool> evaluate_terms(const std::string& output, int variables, std::string& error);

// The first executable file `name` in a folder of PATH, or an empty path.
std::filesystem::path find_on_path(const std::string& name);

// An external tool the suites pass results to (berkeley-abc, yosys, each its Debian package's
// name): true with its path in `where` when it can run here; the Windows build starts none.
bool tools_can_run(const char* tool, std::filesystem::path& where);
// The reason a test that needs `tool` skips when tools_can_run says no.
std::string cannot_run(const char* tool);

// A fresh folder under the system's temporary directory, removed with everything in it.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// `text` with every "\n" replaced by the platform's line break ("\r\n" on Windows), as the program
// writes output.txt and as its report and messages reach a file from the console's streams.
std::string native_lines(const std::string& text);

std::string read_file(const std::filesystem::path& path);
// The names in a folder, sorted, so that a temporary file left behind shows up in a failure
// message.
std::vector<std::string> entries_of(const std::filesystem::path& folder);
void write_file(const std::filesystem::path& path, const std::string& contents);
