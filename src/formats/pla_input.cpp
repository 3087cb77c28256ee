#include "pla_input.h"

#include <bit>
#include <cassert>
#include <sstream>
#include <utility>

#include "cube.h"
#include "message_text.h"
#include "run_error.h"

namespace {

// The characters that separate words, as std::istream reads them.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal count of at most five digits, or -1.
int count_of(const std::string& text)
{
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(text);
}

} // namespace

pla_reader::pla_reader(std::string name) : name_(std::move(name)) {}

void pla_reader::feed(const char* data, std::size_t size)
{
    for (std::size_t k = 0; k < size && !ended_; ++k) {
        if (data[k] == '\n') {
            end_line();
            continue;
        }
        if (line_.size() == kMaxLineChars)
            fail("line has more than " + std::to_string(kMaxLineChars) + " characters");
        line_ += data[k];
    }
}

// A line is a comment from `#` on; what is left is a keyword line when it starts with `.`, a cube
// otherwise. The blanks of a cube carry no meaning, so a cube is its other characters.
void pla_reader::end_line()
{
    if (line_number_ == 1 && line_.rfind("\xef\xbb\xbf", 0) == 0)
        line_.erase(0, 3);
    std::string text = line_.substr(0, line_.find('#'));
    line_.clear();
    std::istringstream words(text);
    std::string first;
    if (words >> first && first[0] == '.') {
        std::string rest;
        std::getline(words, rest);
        keyword_line(first, rest);
    } else if (!first.empty()) {
        std::string characters;
        for (const char c : text)
            if (!is_blank(c))
                characters += c;
        cube_line(characters);
    }
    ++line_number_;
}

void pla_reader::keyword_line(const std::string& keyword, const std::string& rest)
{
    std::istringstream words(rest);
    std::string argument, extra;
    words >> argument;
    const bool one_argument = !argument.empty() && !(words >> extra);
    if (keyword == ".i") {
        if (inputs_ >= 0)
            fail("a second .i line");
        const int count = one_argument ? count_of(argument) : -1;
        if (count < 0)
            fail(".i needs one number, the count of inputs");
        if (count > kPositions)
            fail(".i " + std::to_string(count) + ": at most " + std::to_string(kPositions) +
                 " variables are allowed");
        inputs_ = count;
        const std::size_t words = ((std::size_t{1} << inputs_) + 63) / 64;
        for (std::vector<std::uint64_t>* set : {&on_, &dont_care_, &off_})
            set->assign(words, 0);
    } else if (keyword == ".o") {
        const int count = one_argument ? count_of(argument) : -1;
        if (count < 0)
            fail(".o needs one number, the count of outputs");
        if (count != 1)
            fail(".o " + std::to_string(count) + ": only a PLA with one output can be read");
    } else if (keyword == ".type") {
        if (any_cube_)
            fail(".type after the first cube");
        if (argument.empty())
            fail(".type needs one of the types f, fd and fr");
        if (!one_argument)
            fail(".type " + quoted(argument) + ": " + quoted(extra) +
                 " follows the type; one type is read");
        if (argument == "f")
            type_ = pla_type::f;
        else if (argument == "fd")
            type_ = pla_type::fd;
        else if (argument == "fr")
            type_ = pla_type::fr;
        else
            fail(".type " + quoted(argument) + ": the types read are f, fd and fr");
        type_line_ = line_number_;
    } else if (keyword == ".e" || keyword == ".end") {
        ended_ = true;
    } else if (keyword != ".ilb" && keyword != ".ob" && keyword != ".p") {
        fail("unknown keyword " + quoted(keyword) + " (read are .i, .o, .type, .ilb, .ob, .p, .e)");
    }
}

void pla_reader::cube_line(const std::string& characters)
{
    if (inputs_ < 0)
        fail("cube " + quoted(characters) + " before the .i line");
    const std::size_t width = static_cast<std::size_t>(inputs_) + 1;
    if (characters.size() != width)
        fail("cube " + quoted(characters) + " has " + std::to_string(characters.size()) +
             " characters; .i " + std::to_string(inputs_) + " and one output need " +
             std::to_string(width));
    unsigned dash = 0, value = 0;
    for (int k = 0; k < inputs_; ++k) {
        const char c = characters[static_cast<std::size_t>(k)];
        const unsigned bit = 1u << (inputs_ - 1 - k);
        if (c == '-')
            dash |= bit;
        else if (c == '1')
            value |= bit;
        else if (c != '0')
            fail("invalid character '" + shown(static_cast<unsigned char>(c)) +
                 "' in the inputs of cube " + quoted(characters) + " (an input is 0, 1 or -)");
    }
    const char output = characters.back();
    listing kind;
    if (output == '1')
        kind = on_set;
    else if (output == '-')
        kind = dont_care;
    else if (output == '0')
        kind = type_ == pla_type::fr ? off_set : unlisted;
    else if (output == '~')
        kind = unlisted;
    else
        fail("invalid character '" + shown(static_cast<unsigned char>(output)) +
             "' in the output of cube " + quoted(characters) + " (an output is 1, 0, - or ~)");
    any_cube_ = true;
    if (kind == unlisted)
        return;
    // At most 16 inputs: both masks fit a cube's 16 positions. A cube met before with the same
    // output lists nothing new: its minterms are not enumerated again.
    const cube listed{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(value)};
    if (!cubes_seen_.insert(std::uint64_t{listed.key()} << 2 | kind).second)
        return;
    list(listed, kind);
}

// The ON-set and the OFF-set sharing a minterm is a contradiction, named by the largest such
// minterm of the cube; which of the ON-set, the don't-cares and the OFF-set wins elsewhere is
// settled when the file ends.
void pla_reader::list(cube listed, listing kind)
{
    std::vector<std::uint64_t>& into = kind == on_set ? on_ : kind == dont_care ? dont_care_ : off_;
    const std::vector<std::uint64_t>* opposite = kind == on_set    ? &off_
                                                 : kind == off_set ? &on_
                                                                   : nullptr;
    listed.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
        if (opposite != nullptr && ((*opposite)[w] & bits) != 0) {
            const std::uint64_t both = (*opposite)[w] & bits;
            const int largest = 63 - std::countl_zero(both);
            fail("minterm " + std::to_string(w * 64 + static_cast<std::uint32_t>(largest)) +
                 " is in both the ON-set and the OFF-set");
        }
        into[w] |= bits;
    });
}

pla_function pla_reader::finish()
{
    if (!line_.empty())
        end_line();
    if (inputs_ < 0)
        fail("no .i line");
    // The ON-set wins over the don't-cares; in type fr every minterm that no cube lists is a
    // don't-care, and the don't-cares win over the OFF-set.
    pla_function function{inputs_, on_, dont_care_};
    const std::size_t minterms = std::size_t{1} << inputs_;
    for (std::size_t w = 0; w < on_.size(); ++w) {
        const std::uint64_t in_range =
            minterms >= 64 * (w + 1) ? ~std::uint64_t{0} : (std::uint64_t{1} << minterms % 64) - 1;
        if (type_ == pla_type::fr)
            function.dont_care[w] |= ~(on_[w] | off_[w]) & in_range;
        function.dont_care[w] &= ~on_[w];
    }
    return function;
}

std::string minterm_list(const pla_function& function)
{
    std::string list;
    for (std::size_t m = 0; m < (std::size_t{1} << function.inputs); ++m) {
        const std::uint64_t bit = std::uint64_t{1} << (m % 64);
        if ((function.on[m / 64] & bit) == 0 && (function.dont_care[m / 64] & bit) == 0)
            continue;
        if ((function.on[m / 64] & bit) == 0)
            list += 'x';
        list += std::to_string(m);
        list += '\n';
    }
    return list;
}

void pla_reader::fail(const std::string& what) const { fail_at(line_number_, what); }

void pla_reader::fail_at(long line, const std::string& what) const
{
    throw run_error(name_ + ":" + std::to_string(line) + ": " + what);
}
