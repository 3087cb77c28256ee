#include "pla_file.h"

#include <bit>
#include <cstdint>
#include <iostream>
#include <exception>
#include <optional>

#include "input_file.h"
#include "listed_function.h"
#include "stream_names.h"
#include "term.h"

function_names input_names;
std::optional<pla_function> several_outputs;

namespace {

// A function within the classic table's lines goes through the minterm reader as its expanded
// minterm list, which fills the grid; a larger one goes straight into the listed sets, without
// input rows, whose text and rows would cost more than all the rest of the run. The variables are
// the PLA's inputs even where the largest listed minterm needs fewer.
void load_expanded(const pla_function& function, const std::string& name)
{
    input_names = function.names;
    if (function.outputs > 1) {
        several_outputs = function;
        return;
    }
    std::int32_t listed = 0;
    std::int32_t dont_cares = 0;
    for (std::size_t w = 0; w < function.on.size(); ++w) {
        const std::uint64_t listed_word = function.on[w] | function.dont_care[w];
        const std::uint64_t dont_care_word = function.dont_care[w] & ~function.on[w];
        listed += cube::word_bit_count(listed_word);
        dont_cares += cube::word_bit_count(dont_care_word);
    }
    if (listed <= kMaxInputLines) {
        const std::string list = minterm_list(function);
        load_input(list.data(), list.size(), name);
        variables = function.inputs;
        return;
    }
    variables = function.inputs;
    listed_without_rows = listed;
    dont_cares_without_rows = dont_cares;
    for (std::size_t w = 0; w < minterm_words(); ++w) {
        listed_minterms[w] = function.on[w] | function.dont_care[w];
        care_minterms[w] = function.on[w];
    }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

input_sink::input_sink(const std::string& name, input_kind kind) : pla_(name), minterms_(name)
{
    if (kind != input_kind::detected)
        decide(kind);
}

void input_sink::take(const char* data, std::size_t size)
{
    std::size_t k = 0;
    if (!kind_) {
        std::optional<input_kind> found;
        while (k < size && !found)
            found = scan(data[k++]);
        if (found)
            --k; // the byte that decides goes to the chosen reader alone
        feed_both(data, k);
        if (!found)
            return;
        decide(*found);
    }
    if (*kind_ == input_kind::pla)
        pla_.feed(data + k, size - k);
    else
        minterms_.feed(data + k, size - k);
}

bool input_sink::wants_more() const { return !(kind_ == input_kind::pla && pla_.ended()); }

void input_sink::finish(const std::string& name)
{
    several_outputs.reset();
    if (!kind_)
        decide(input_kind::minterms);
    if (*kind_ == input_kind::pla) {
        load_expanded(pla_.finish(), name);
        return;
    }
    input_names = {};
    minterms_.finish();
}

void input_sink::decide(input_kind kind)
{
    kind_ = kind;
    const std::exception_ptr fault = kind == input_kind::pla ? pla_fault_ : minterms_fault_;
    if (fault)
        std::rethrow_exception(fault);
}

std::optional<input_kind> input_sink::scan(char c)
{
    constexpr char kByteOrderMark[] = "\xef\xbb\xbf";
    if (offset_ < 3 && mark_so_far_ && c == kByteOrderMark[offset_]) {
        ++offset_;
        return std::nullopt;
    }
    mark_so_far_ = false;
    if (in_comment_ && ++commented_ > kMostLeadingComments)
        return input_kind::minterms;
    if (in_comment_)
        in_comment_ = c != '\n';
    else if (c == '#')
        in_comment_ = true;
    else if (c != '\n' && !is_blank(c))
        return c == '.' ? input_kind::pla : input_kind::minterms;
    return std::nullopt;
}

void input_sink::feed_both(const char* data, std::size_t size)
{
    feed_holding(pla_, pla_fault_, data, size);
    feed_holding(minterms_, minterms_fault_, data, size);
}

void load_function(const char* data, std::size_t size, const std::string& name, input_kind kind)
{
    input_sink sink(name, kind);
    sink.take(data, size);
    sink.finish(name);
}

void wczytywanie_funkcji(const std::string& path, input_kind kind)
{
    input_sink sink(input_shown(path), kind);
    read_input_file(path, sink);
    sink.finish(input_shown(path));
    print_read_lines();
}

void print_read_lines()
{
    if (!several_outputs) {
        print_input_lines();
        return;
    }
    std::int64_t pairs = 0;
    for (std::size_t w = 0; w < several_outputs->on.size(); ++w)
        pairs += std::popcount(several_outputs->on[w] | several_outputs->dont_care[w]);
    std::cout << "Liczba lini w pliku wejsciowym " << pairs << "\n";
}
