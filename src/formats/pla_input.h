// Reading a single-output Berkeley PLA as the function it describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "cube.h"
#include "function_names.h"

// A function read from a PLA: its ON-set and its don't-cares, disjoint, one bit per minterm of the
// `inputs` inputs, at least one word each, and the names the file gives.
struct pla_function {
    int inputs;
    std::vector<std::uint64_t> on;
    std::vector<std::uint64_t> dont_care;
    function_names names;
};

// The function in the minterm file notation: one line per ON-set minterm or don't-care (an x before
// the number), in increasing order.
std::string minterm_list(const pla_function& function);

// Splits PLA file contents into lines and reads them as Espresso's PLA format describes them, for
// one output. Keywords: `.i` (0 to 16 inputs) and `.type` (f, fd, fr, fdr, r or dr; fd when not
// given) before the first cube, `.o 1`, `.ilb` (one name per input, after `.i`) and `.ob` (one
// name), `.p` (read past), `.e` or `.end` (nothing after it is read); the multiple-valued and
// symbolic keywords are refused as not supported. `#` starts a comment and a UTF-8 byte order
// mark is skipped. A cube is `.i` inputs of `0`, `1`, `-` (or `2`) and one output, blanks and `|`
// anywhere in it separating nothing. The output is `1` (or `4`), `0`, `-` (or `2`) or `~` (or
// `3`): `1` lists the cube in the ON-set where the type has f, `0` in the OFF-set where it has r,
// `-` in the don't-cares where it has d, anything else nothing. A minterm among the don't-cares
// and in the ON-set is a don't-care, in the OFF-set OFF; one in the ON-set and the OFF-set is a
// fault naming both lines. The minterms no cube lists are OFF in f and fd, don't-cares in fr, ON
// in r and dr; fdr must list every minterm. Bytes may arrive in chunks of
// any size. Throws run_error naming the file `name` and the line of the first fault.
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
    enum listing : std::uint8_t { unlisted, on_set, dont_care, off_set };

    void end_line();
    void keyword_line(const std::string& keyword, const std::string& rest);
    void type_line(const std::string& argument, const std::string& extra);
    void names_line(const std::string& keyword, const std::string& rest);
    void cube_line(const std::string& characters);
    listing output_listing(char output, const std::string& characters) const;
    void list(cube listed, listing kind);
    void fail_if_unlisted() const;
    [[noreturn]] void fail(const std::string& what) const;

    std::string name_;
    std::string line_;
    long line_number_ = 1;
    bool ended_ = false; // past `.e`
    bool any_cube_ = false;
    int inputs_ = -1; // -1 until `.i`
    // The sets the type gives (f: ON, d: don't-cares, r: OFF); fd unless `.type` says otherwise.
    bool gives_on_ = true;
    bool gives_dont_cares_ = true;
    bool gives_off_ = false;
    function_names names_;
    bool input_names_read_ = false;
    bool output_name_read_ = false;
    // The minterms that cubes put in each set so far, one bit each, over the `.i` inputs.
    std::vector<std::uint64_t> on_;
    std::vector<std::uint64_t> dont_care_;
    std::vector<std::uint64_t> off_;
    // Where the type gives both the ON-set and the OFF-set: the line of the first cube that put
    // each minterm in either, for the message when the other set lists it too; empty otherwise.
    std::vector<long> listed_at_;
    std::unordered_set<std::uint64_t> cubes_seen_; // each cube's key and output, once listed
};
