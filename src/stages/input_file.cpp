#include "input_file.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <memory>
#include <utility>

#include "listed_function.h"
#include "message_text.h"
#include "platform.h"
#include "run_error.h"
#include "stream_names.h"

namespace {

grid_row static_grid[kMaxInputLines];
std::unique_ptr<grid_row[]> heap_grid; // the grid once it outgrows the static rows
std::int64_t grid_capacity = kMaxInputLines;

} // namespace

grid_row* input = static_grid;

namespace {

// Room for one more grid row, keeping the rows read: the heap, doubling, once the static rows are
// full. A later run in the same process keeps the larger grid.
void reserve_grid_row()
{
    if (minterms < grid_capacity)
        return;
    auto bigger = std::make_unique<grid_row[]>(static_cast<std::size_t>(2 * grid_capacity));
    std::memcpy(bigger.get(), input, sizeof(grid_row) * static_cast<std::size_t>(minterms));
    heap_grid = std::move(bigger);
    input = heap_grid.get();
    grid_capacity *= 2;
}

} // namespace

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string invalid_character_hint(unsigned char c)
{
    if (c == 'X')
        return " (a don't-care is marked with a lower-case x)";
    if (c == '\r')
        return " (a carriage return belongs only at the end of a line)";
    return " (a line holds one decimal minterm number, an x marks a don't-care)";
}

} // namespace

input_reader::input_reader(std::string name) : name_(std::move(name)) { minterms = 0; }

void input_reader::feed(const char* data, std::size_t size)
{
    std::size_t used = 0;
    if (!start_done_)
        feed_start(data, size, used);
    feed_lines(data + used, size - used);
}

void input_reader::finish()
{
    if (!start_done_) {
        start_done_ = true;
        feed_lines(start_, static_cast<std::size_t>(start_size_));
    }
    pending_cr_ = false; // a carriage return at the very end is the last line's break
    if (any_byte_)
        end_line();
}

// Editors on Windows often begin a text file with a byte order mark. The UTF-8 one (EF BB BF) is
// not part of the first line; a UTF-16 one (FF FE or FE FF) means text in an encoding whose every
// other byte is a zero, which deserves its own message rather than one about a zero byte.
void input_reader::feed_start(const char* data, std::size_t size, std::size_t& used)
{
    static constexpr unsigned char kUtf8Mark[3] = {0xef, 0xbb, 0xbf};
    while (!start_done_ && used < size) {
        start_[start_size_++] = data[used++];
        const auto first = static_cast<unsigned char>(start_[0]);
        const auto second = static_cast<unsigned char>(start_[1]);
        if (start_size_ == 2 &&
            ((first == 0xff && second == 0xfe) || (first == 0xfe && second == 0xff)))
            throw run_error(name_ +
                            ": the file is UTF-16 text; save it as plain text (ANSI or UTF-8)");
        const bool utf8_mark_so_far =
            std::memcmp(start_, kUtf8Mark, static_cast<std::size_t>(start_size_)) == 0;
        const bool utf16_mark_so_far = start_size_ == 1 && (first == 0xff || first == 0xfe);
        if (utf8_mark_so_far && start_size_ == 3) {
            start_done_ = true; // the mark is dropped
        } else if (!utf8_mark_so_far && !utf16_mark_so_far) {
            start_done_ = true;
            feed_lines(start_, static_cast<std::size_t>(start_size_));
        }
    }
}

void input_reader::feed_lines(const char* data, std::size_t size)
{
    for (std::size_t k = 0; k < size; ++k) {
        const char c = data[k];
        if (pending_cr_) {
            pending_cr_ = false;
            if (c == '\n') {
                end_line();
                continue;
            }
            take('\r'); // not followed by a line feed: an ordinary character
        }
        if (c == '\n')
            end_line();
        else if (c == '\r')
            pending_cr_ = true;
        else
            take(c);
    }
}

// A fault is reported as soon as its message can no longer change: an invalid character once the
// quote of the line is complete, and any invalid line once it passes kCountLimit characters. So
// endless input (a device, a pipe, a huge file) is rejected after a few bytes of its first bad
// line.
void input_reader::take(char c)
{
    any_byte_ = true;
    if (!started_ && is_blank(c))
        return; // leading blanks are not part of the line
    started_ = true;
    if (length_ < kQuoteChars)
        kept_[length_] = c;
    ++length_;
    if (is_blank(c)) {
        if (blank_run_ == 0)
            blank_run_ = c;
    } else {
        // A blank between two other characters is inside the line, where it does not belong.
        if (blank_run_ != 0 && first_bad_ < 0)
            first_bad_ = static_cast<unsigned char>(blank_run_);
        blank_run_ = 0;
        trimmed_length_ = length_;
        if (is_digit(c)) {
            any_digit_ = true;
            if (number_ < 1000000000)
                number_ = number_ * 10 + (c - '0');
        } else if (c != 'x' && first_bad_ < 0) {
            first_bad_ = static_cast<unsigned char>(c);
        }
    }
    const bool invalid = first_bad_ >= 0 || trimmed_length_ > kLineChars;
    if (first_bad_ >= 0 && trimmed_length_ > kQuoteChars)
        check_line();
    if (invalid && length_ > kCountLimit) {
        counting_stopped_ = true;
        check_line();
    }
}

void input_reader::end_line()
{
    if (started_) {
        check_line();
        reserve_grid_row();
        // Column 7 receives the first character; the rest of the row keeps the filler.
        std::memset(input[minterms], kFiller, kLineChars);
        for (std::int64_t k = 0; k < trimmed_length_; ++k)
            input[minterms][kLineChars - 1 - k] = kept_[k];
        ++minterms;
    }
    ++line_number_;
    start_line();
}

// The faults of one line, in the order they are reported.
void input_reader::check_line() const
{
    if (first_bad_ >= 0)
        fail("invalid character '" + shown(static_cast<unsigned char>(first_bad_)) + "' in " +
             quoted_line() + invalid_character_hint(static_cast<unsigned char>(first_bad_)));
    if (counting_stopped_)
        fail("line " + quoted_line() + " has more than " + std::to_string(kCountLimit) +
             " characters; at most " + std::to_string(kLineChars) + " are allowed");
    if (trimmed_length_ > kLineChars)
        fail("line " + quoted_line() + " has " + std::to_string(trimmed_length_) +
             " characters; at most " + std::to_string(kLineChars) + " are allowed");
    if (!any_digit_)
        fail("line " + quoted_line() + " holds no minterm number");
    if (number_ > kMaxMinterm)
        fail("minterm " + std::to_string(number_) + " is out of range 0.." +
             std::to_string(kMaxMinterm));
}

void input_reader::start_line()
{
    started_ = any_byte_ = any_digit_ = counting_stopped_ = false;
    blank_run_ = 0;
    length_ = trimmed_length_ = 0;
    first_bad_ = -1;
    number_ = 0;
}

void input_reader::fail(const std::string& what) const
{
    throw run_error(name_ + ":" + std::to_string(line_number_) + ": " + what);
}

std::string input_reader::quoted_line() const
{
    std::string text = "\"";
    const std::int64_t kept = trimmed_length_ < kQuoteChars ? trimmed_length_ : kQuoteChars;
    for (std::int64_t k = 0; k < kept; ++k)
        text += shown(static_cast<unsigned char>(kept_[k]));
    if (trimmed_length_ > kQuoteChars || counting_stopped_)
        text += "...";
    return text + "\"";
}

void load_input(const char* data, std::size_t size, const std::string& name)
{
    input_reader reader(name);
    reader.feed(data, size);
    reader.finish();
}

void read_input_file(const std::string& path, platform::byte_sink& sink)
{
    if (path == kStandardStreamName) {
        const platform::file_status status = platform::read_standard_input(sink);
        if (!status.ok())
            throw run_error(std::string("cannot read standard input: ") + status.reason);
        return;
    }
    const platform::file_status status = platform::read_file(path, sink);
    if (!status.ok())
        throw run_error("cannot " + status.failed + " \"" + path + "\": " + status.reason);
}

void print_input_lines()
{
    std::cout << "Liczba lini w pliku wejsciowym " << minterms + listed_without_rows << "\n";
}

void wczytywanie(const std::string& path)
{
    input_reader reader(input_shown(path));
    feeding_sink sink(reader);
    read_input_file(path, sink);
    reader.finish();
    print_input_lines();
}

void ust_poczatkowe()
{
    reserve_table_rows(minterms);
    std::int32_t dc_count = 0;
    for (int r = 0; r < minterms; ++r) {
        term& row = tabela[licznik];
        row.merges = 0;
        row.is_prime = 1;
        row.dc = 0;
        row.in_cover = 0;
        row.value = 0;
        std::int32_t weight = 1;
        // From the line's last character towards its first, so each digit gets its weight.
        for (int column = 0; column < kLineChars; ++column) {
            const char c = input[r][column];
            if (c == kFiller)
                continue;
            if (c == 'x') {
                row.dc = 1;
                ++dc_count;
                continue;
            }
            row.value += (c - '0') * weight;
            weight *= 10;
        }
        row.binary_conversion();
        row.count_ones();
        ++licznik;
    }
    std::cout << "Liczba DC " << dc_count + dont_cares_without_rows << "\n";
}

void zmienne()
{
    // The bit length: how often the value can be halved before it reaches 0.
    for (int r = 0; r < licznik; ++r) {
        const auto value = static_cast<std::uint32_t>(tabela[r].value);
        const auto length = static_cast<std::int32_t>(std::bit_width(value));
        if (length > variables)
            variables = length;
    }
    if (listed_without_rows == 0)
        list_input_rows();
    std::cout << "Liczba zmiennych " << variables << "\n";
}
