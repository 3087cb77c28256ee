// Reading the input file into the input grid: a PLA as its expanded minterm list, or a minterm
// list, either as told or as the file's first line shows.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "function_names.h"
#include "input_file.h"
#include "pla_input.h"

// How the input's format is known: told (a PLA, a minterm list) or found from the file. A file
// whose first line other than blanks and `#` comments starts with `.` is a PLA, any other a
// minterm list (which never holds a `.`).
enum class input_kind { pla, minterms, detected };

// The names the PLA read last gave its inputs and outputs; none after a minterm list.
extern function_names input_names;

// The function the input describes when it has several outputs, which the term table does not
// take: the grid is then left empty. Empty after any other input.
extern std::optional<pla_function> several_outputs;

// Prints the input's line count: the minterm lines, or for several outputs the (minterm, output)
// pairs a minterm list of each output would hold.
void print_read_lines();

// Passes a file's bytes to the PLA reader or the minterm reader, as its kind says or, for a
// detected kind, as the first byte of a line that is neither blank nor a comment shows (after a
// UTF-8 byte order mark). Until that byte, both readers take the bytes, so that nothing is held
// back however long the blank and comment lines run; a fault of either is kept, and raised only
// when the file turns out to be of its reader's kind. A file of blank and comment lines only is a
// minterm list, and so is one whose comment lines run past kMostLeadingComments bytes: no PLA
// starts so, and an endless stream of them is then refused by the minterm reader's fault.
class input_sink : public platform::byte_sink {
public:
    static constexpr std::size_t kMostLeadingComments = std::size_t{1} << 20;
    input_sink(const std::string& name, input_kind kind);
    void take(const char* data, std::size_t size) override;
    bool wants_more() const override;
    // Ends the file and loads the function into the grid; messages name the file `name`.
    void finish(const std::string& name);

private:
    void decide(input_kind kind);
    // Follows the blank and comment lines; at the first byte of any other line, the kind it
    // shows.
    std::optional<input_kind> scan(char c);
    void feed_both(const char* data, std::size_t size);

    template <class Reader>
    static void feed_holding(Reader& reader, std::exception_ptr& fault, const char* data,
                             std::size_t size)
    {
        if (fault || size == 0)
            return;
        try {
            reader.feed(data, size);
        } catch (const run_error&) {
            fault = std::current_exception();
        }
    }

    pla_reader pla_;
    input_reader minterms_;
    std::optional<input_kind> kind_;
    std::exception_ptr pla_fault_;
    std::exception_ptr minterms_fault_;
    std::size_t offset_ = 0;  // bytes of a byte order mark scanned
    bool mark_so_far_ = true; // every byte scanned so far belongs to a byte order mark
    bool in_comment_ = false;
    std::size_t commented_ = 0; // bytes of comment lines scanned
};

// Parses complete file contents of the kind `kind` into the input grid, as load_input does with a
// minterm list; a PLA sets `variables` to its input count (no console output); for tests and
// in-process runs. A PLA of more minterms than the classic table takes lines is read without
// input rows, into the listed sets (listed_function.h) and `listed_without_rows`; one of several
// outputs into `several_outputs`.
void load_function(const char* data, std::size_t size, const std::string& name, input_kind kind);

// Reads the file `path` (standard input for "-") of the kind `kind` into the grid, as
// load_function does, and prints the number of minterm lines.
void wczytywanie_funkcji(const std::string& path, input_kind kind);
