// Reading the input file ("input.txt" unless another is named) into the character grid and
// turning it into the input rows of the term table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform.h"
#include "run_error.h"
#include "term.h"

constexpr int kLineChars = 8; // characters one minterm line may hold, "x" marks included
constexpr char kFiller = 'e'; // grid cell that no character reached

// One grid row per minterm line; column 7 holds the line's first character, column 0 its eighth.
// The first kMaxInputLines rows are static storage; a longer file moves the grid to the heap.
using grid_row = char[kLineChars];
extern grid_row* input;

// Splits input file contents into lines and validates each one, storing the minterm lines in the
// grid and counting them in `minterms`. Bytes may arrive in chunks of any size; `finish` ends the
// last line. Throws run_error naming the file `name` and the line of the first fault, as soon as
// the fault and its message are known, so that endless or huge input is not read to its end.
class input_reader {
public:
    explicit input_reader(std::string name = "input.txt");
    void feed(const char* data, std::size_t size);
    void finish();

    static constexpr int kQuoteChars = 32; // characters of a faulty line kept for its message
    static constexpr std::int64_t kCountLimit =
        1 << 20; // characters counted in a line too long anyway

private:
    void feed_start(const char* data, std::size_t size, std::size_t& used);
    void feed_lines(const char* data, std::size_t size);
    void take(char c);
    void end_line();
    void start_line();
    void check_line() const;
    [[noreturn]] void fail(const std::string& what) const;
    std::string quoted_line() const;

    std::string name_;
    // The file's first bytes, held until they show whether the file starts with a byte order mark.
    char start_[3] = {};
    int start_size_ = 0;
    bool start_done_ = false;

    std::int64_t line_number_ = 1;
    bool pending_cr_ = false; // a carriage return whose meaning depends on the next byte
    bool started_ = false;    // the line has shown a character other than a space or tab
    bool any_byte_ = false;   // the line holds at least one byte
    char blank_run_ = 0;      // the first space or tab since the last other character, or 0
    std::int64_t length_ = 0; // characters from the first non-blank one, trailing blanks included
    std::int64_t trimmed_length_ = 0; // the same, up to the last non-blank one
    bool counting_stopped_ = false;   // the line went past kCountLimit before it ended
    bool any_digit_ = false;
    int first_bad_ = -1;      // the first character that makes the line invalid, as unsigned char
    std::int64_t number_ = 0; // the digits read so far, saturated far above the largest minterm
    char kept_[kQuoteChars] = {};
};

// Parses complete input file contents (no console output); for tests and in-process runs.
// Messages name the file `name`.
void load_input(const char* data, std::size_t size, const std::string& name = "input.txt");

// Passes the bytes of the file `path` (standard input for "-") to `sink`. Throws run_error naming
// the path when the file cannot be opened or read.
void read_input_file(const std::string& path, platform::byte_sink& sink);

// Passes a file's bytes to a reader (anything with feed(data, size)), whose fault ends the reading.
template <class Reader>
class feeding_sink : public platform::byte_sink {
public:
    explicit feeding_sink(Reader& reader) : reader_(reader) {}
    void take(const char* data, std::size_t size) override { reader_.feed(data, size); }
    // A reader that knows where its data ends (a PLA's .e) stops the reading there.
    bool wants_more() const override
    {
        if constexpr (requires { reader_.ended(); })
            return !reader_.ended();
        return true;
    }

private:
    Reader& reader_;
};

// Prints the number of minterm lines in the grid.
void print_input_lines();

// Reads the file `path` (standard input for "-") into the grid and prints the number of minterm
// lines.
void wczytywanie(const std::string& path = "input.txt");
// Fills one input row of `tabela` per grid row and prints the number of "x" marks.
void ust_poczatkowe();
// Sets `variables` to the largest bit length of a minterm number (at least what it was), lists the
// input rows' minterms (listed_function.h) and prints the number of variables.
void zmienne();
