// Reading a single-output Berkeley PLA as the function it describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "cube.h"

// A function read from a PLA: its ON-set and its don't-cares (a minterm in both is a care
// minterm), one bit per minterm of the `inputs` inputs, at least one word each.
struct pla_function {
    int inputs;
    std::vector<std::uint64_t> on;
    std::vector<std::uint64_t> dont_care;
};

// The function in the minterm file notation: one line per ON-set minterm or don't-care (an x before
// the number), in increasing order.
std::string minterm_list(const pla_function& function);

// Splits PLA file contents into lines and reads them. Keywords: `.i` (0 to 16 inputs) and `.type`
// (f, fd or fr) before the first cube, `.o 1`, `.ilb`, `.ob` and `.p` (read past: the first column
// is the most significant variable), `.e` or `.end` (nothing after it is read); `#` starts a
// comment and a UTF-8 byte order mark is skipped. A cube is `.i` characters of `01-` and one of
// `01-~`, blanks within it ignored. Output 1 puts the cube's minterms in the ON-set and `-` among
// the don't-cares; 0 puts them in the OFF-set in type fr, where every minterm no cube lists is a
// don't-care, and adds nothing otherwise, like `~`. A minterm in the ON-set and among the
// don't-cares is a care minterm; one in the ON-set and the OFF-set is a fault. Bytes may arrive in
// chunks of any size. Throws run_error naming the file `name` and the line of the first fault.
class pla_reader {
public:
    explicit pla_reader(std::string name);
    void feed(const char* data, std::size_t size);
    // Ends the last line and checks the whole file; returns the function it describes.
    pla_function finish();
    int inputs() const { return inputs_; }
    // True once `.e` or `.end` was read: nothing after it is part of the file.
    bool ended() const { return ended_; }

private:
    static constexpr std::size_t kMaxLineChars = 4096;
    enum class pla_type { f, fd, fr };
    enum listing : std::uint8_t { unlisted, on_set, dont_care, off_set };

    void end_line();
    void keyword_line(const std::string& keyword, const std::string& rest);
    void cube_line(const std::string& characters);
    void list(cube listed, listing kind);
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void fail_at(long line, const std::string& what) const;

    std::string name_;
    std::string line_;
    long line_number_ = 1;
    bool ended_ = false; // past `.e`
    bool any_cube_ = false;
    int inputs_ = -1; // -1 until `.i`
    pla_type type_ = pla_type::f;
    long type_line_ = 0;
    // The minterms that cubes put in each set so far, one bit each, over the `.i` inputs.
    std::vector<std::uint64_t> on_;
    std::vector<std::uint64_t> dont_care_;
    std::vector<std::uint64_t> off_;
    std::unordered_set<std::uint64_t> cubes_seen_; // each cube's key and output, once listed
};
