// Reading a Berkeley PLA of one or more outputs as the function it describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "cube.h"
#include "function_names.h"

// A function read from a PLA: for each output, its ON-set and its don't-cares, disjoint, one bit
// per minterm of the `inputs` inputs, words() words each, output o's at o * words(); and the names
// the file gives.
struct pla_function {
    int inputs;
    int outputs;
    std::vector<std::uint64_t> on;
    std::vector<std::uint64_t> dont_care;
    function_names names;
    std::size_t words() const { return ((std::size_t{1} << inputs) + 63) / 64; }
};

// The function of one output in the minterm file notation: one line per ON-set minterm or
// don't-care (an x before the number), in increasing order.
std::string minterm_list(const pla_function& function);

// Splits PLA file contents into lines and reads them as Espresso's PLA format describes them.
// Keywords: `.i` (0 to 16 inputs), `.o` (1 to 64 outputs; 1 when not given) and `.type` (f, fd,
// fr, fdr, r or dr; fd when not given) before the first cube, `.ilb` (one name per input, after
// `.i`) and `.ob` (one name per output, after `.o` where it is given), `.p` (read past), `.e` or
// `.end` (nothing after it is read); the multiple-valued and symbolic keywords are refused as not
// supported. `#` starts a comment and a UTF-8 byte order mark is skipped. A cube is `.i` inputs
// of `0`, `1`, `-` (or `2`) and one character per output, blanks and `|` anywhere in it
// separating nothing. An output's character is `1` (or `4`), `0`, `-` (or `2`) or `~` (or `3`):
// `1` lists the cube in that output's ON-set where the type has f, `0` in its OFF-set where it
// has r, `-` in its don't-cares where it has d, anything else nothing. A minterm among an
// output's don't-cares and in its ON-set is a don't-care, in its OFF-set OFF; one in its ON-set
// and its OFF-set is a fault naming both lines. The minterms no cube lists for an output are OFF
// in f and fd, don't-cares in fr, ON in r and dr; fdr must list every minterm for every output.
// Bytes may arrive in chunks of any size. Throws run_error naming the file `name` and the line of
// the first fault.
class pla_reader {
public:
    explicit pla_reader(std::string name);
    void feed(const char* data, std::size_t size);
    // Ends the last line and checks the whole file; returns the function it describes.
    pla_function finish();
    int inputs() const { return inputs_; }
    int outputs() const { return outputs_; }
    // True once `.e` or `.end` was read: nothing after it is part of the file.
    bool ended() const { return ended_; }

private:
    static constexpr std::size_t kMaxLineChars = 4096;
    enum listing : std::uint8_t { unlisted, on_set, dont_care, off_set };

    void end_line();
    void keyword_line(const std::string& keyword, const std::string& rest);
    void type_line(const std::string& argument, const std::string& extra);
    void names_line(const std::string& keyword, const std::string& rest);
    void outputs_line(const std::string& argument, bool one_argument);
    void fix_outputs();
    void cube_line(const std::string& characters);
    listing output_listing(char output, const std::string& characters) const;
    void list(cube listed, int output, listing kind);
    void fail_if_unlisted() const;
    [[noreturn]] void fail(const std::string& what) const;

    std::string name_;
    std::string line_;
    long line_number_ = 1;
    bool ended_ = false; // past `.e`
    bool any_cube_ = false;
    int inputs_ = -1;            // -1 until `.i`
    int outputs_ = -1;           // -1 until `.o`, `.ob` or the first cube fixes it
    bool outputs_given_ = false; // a `.o` line was read
    // The sets the type gives (f: ON, d: don't-cares, r: OFF); fd unless `.type` says otherwise.
    bool gives_on_ = true;
    bool gives_dont_cares_ = true;
    bool gives_off_ = false;
    function_names names_;
    bool input_names_read_ = false;
    bool output_names_read_ = false;
    // The minterms that cubes put in each set so far, one bit each, over the `.i` inputs, one run
    // of words per output as in pla_function.
    std::vector<std::uint64_t> on_;
    std::vector<std::uint64_t> dont_care_;
    std::vector<std::uint64_t> off_;
    // Where the type gives both the ON-set and the OFF-set: the line of the first cube that put
    // each minterm of each output in either, for the message when the other set lists it too;
    // empty otherwise.
    std::vector<std::int32_t> listed_at_;
    std::unordered_set<std::string> cubes_seen_; // each cube as read, synonyms replaced, once
};
