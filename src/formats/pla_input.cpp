#include "pla_input.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <sstream>
#include <utility>

#include "cube.h"
#include "message_text.h"
#include "multi_term.h"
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

// The keywords of Espresso's format for multiple-valued and symbolic functions, output phases and
// paired inputs: none of them describes a binary function as read here.
bool is_unsupported_keyword(const std::string& keyword)
{
    static const char* const kUnsupported[] = {".mv",       ".label",           ".phase", ".pair",
                                               ".symbolic", ".symbolic-output", ".kiss"};
    return std::find(std::begin(kUnsupported), std::end(kUnsupported), keyword) !=
           std::end(kUnsupported);
}

const char* const kKeywordsRead = "(read are .i, .o, .type, .ilb, .ob, .p, .e)";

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
// otherwise. Blanks and `|` only separate the fields of a cube, so a cube is its other characters.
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
            if (!is_blank(c) && c != '|')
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
        if (any_cube_)
            fail(".i after the first cube");
        inputs_ = count;
    } else if (keyword == ".o") {
        outputs_line(argument, one_argument);
    } else if (keyword == ".type") {
        type_line(argument, extra);
    } else if (keyword == ".ilb" || keyword == ".ob") {
        names_line(keyword, rest);
    } else if (keyword == ".e" || keyword == ".end") {
        ended_ = true;
    } else if (is_unsupported_keyword(keyword)) {
        fail("keyword " + quoted(keyword) + " is not supported " + kKeywordsRead);
    } else if (keyword != ".p") {
        fail("unknown keyword " + quoted(keyword) + " " + kKeywordsRead);
    }
}

// The output count is fixed by `.o`, or else as one by the first `.ob` line or cube, which need
// it.
void pla_reader::outputs_line(const std::string& argument, bool one_argument)
{
    if (outputs_given_)
        fail("a second .o line");
    if (any_cube_)
        fail(".o after the first cube");
    if (output_names_read_)
        fail(".o after the .ob line");
    const int count = one_argument ? count_of(argument) : -1;
    if (count < 0)
        fail(".o needs one number, the count of outputs");
    if (count < 1 || count > kMaxOutputs)
        fail(".o " + std::to_string(count) + ": a PLA has 1 to " + std::to_string(kMaxOutputs) +
             " outputs");
    outputs_ = count;
    outputs_given_ = true;
}

void pla_reader::fix_outputs()
{
    if (outputs_ < 0)
        outputs_ = 1;
}

// The type's letters name the sets its cubes give: f the ON-set, d the don't-cares, r the OFF-set.
void pla_reader::type_line(const std::string& argument, const std::string& extra)
{
    if (any_cube_)
        fail(".type after the first cube");
    if (argument.empty())
        fail(".type needs one of the types f, fd, fr, fdr, r and dr");
    if (!extra.empty())
        fail(".type " + quoted(argument) + ": " + quoted(extra) +
             " follows the type; one type is read");
    static const char* const kTypes[] = {"f", "fd", "fr", "fdr", "r", "dr"};
    if (std::find(std::begin(kTypes), std::end(kTypes), argument) == std::end(kTypes))
        fail(".type " + quoted(argument) + ": the types read are f, fd, fr, fdr, r and dr");
    gives_on_ = argument.find('f') != std::string::npos;
    gives_dont_cares_ = argument.find('d') != std::string::npos;
    gives_off_ = argument.find('r') != std::string::npos;
}

// Names are kept for the output formats, which write them as they are: each must be printable
// ASCII (a Verilog escaped identifier takes nothing else), and no two may be the same.
void pla_reader::names_line(const std::string& keyword, const std::string& rest)
{
    const bool inputs = keyword == ".ilb";
    bool& read = inputs ? input_names_read_ : output_names_read_;
    if (read)
        fail("a second " + keyword + " line");
    if (inputs && inputs_ < 0)
        fail(".ilb before the .i line");
    if (!inputs)
        fix_outputs();
    std::istringstream words(rest);
    std::vector<std::string> names;
    for (std::string name; words >> name;)
        names.push_back(name);
    const std::size_t needed = static_cast<std::size_t>(inputs ? inputs_ : outputs_);
    if (names.size() != needed)
        fail(keyword + " has " + std::to_string(names.size()) + " names; " +
             (inputs           ? ".i " + std::to_string(inputs_)
              : outputs_given_ ? ".o " + std::to_string(outputs_)
                               : std::string("one output")) +
             " needs " + std::to_string(needed));
    for (const std::string& name : names) {
        for (const char c : name)
            if (c < '!' || c > '~')
                fail(keyword + " name " + quoted(name) + " holds '" +
                     shown(static_cast<unsigned char>(c)) + "' (a name is printable ASCII)");
        // Each line's names hold this name once themselves; the other line's, not at all.
        const std::vector<std::string>& others = inputs ? names_.outputs : names_.inputs;
        if (std::count(names.begin(), names.end(), name) > 1 ||
            std::count(others.begin(), others.end(), name) > 0)
            fail(keyword + " name " + quoted(name) + " is used twice");
    }
    if (inputs)
        names_.inputs = std::move(names);
    else
        names_.outputs = std::move(names);
    read = true;
}

void pla_reader::cube_line(const std::string& characters)
{
    if (inputs_ < 0)
        fail("cube " + quoted(characters) + " before the .i line");
    fix_outputs();
    if (on_.empty()) {
        const std::size_t words = ((std::size_t{1} << inputs_) + 63) / 64;
        for (std::vector<std::uint64_t>* set : {&on_, &dont_care_, &off_})
            set->assign(words * static_cast<std::size_t>(outputs_), 0);
    }
    const std::size_t width =
        static_cast<std::size_t>(inputs_) + static_cast<std::size_t>(outputs_);
    if (characters.size() != width)
        fail("cube " + quoted(characters) + " has " + std::to_string(characters.size()) +
             " characters; .i " + std::to_string(inputs_) +
             (outputs_given_ && outputs_ > 1 ? " and .o " + std::to_string(outputs_)
                                             : std::string(" and one output")) +
             " need " + std::to_string(width));
    unsigned dash = 0, value = 0;
    for (int k = 0; k < inputs_; ++k) {
        const char c = characters[static_cast<std::size_t>(k)];
        const unsigned bit = 1u << (inputs_ - 1 - k);
        if (c == '-' || c == '2')
            dash |= bit;
        else if (c == '1')
            value |= bit;
        else if (c != '0')
            fail("invalid character '" + shown(static_cast<unsigned char>(c)) +
                 "' in the inputs of cube " + quoted(characters) + " (an input is 0, 1 or -)");
    }
    // At most 16 inputs: both masks fit a cube's 16 positions. A cube met before with the same
    // listings lists nothing new: its minterms are not enumerated again. It is remembered as its
    // masks followed by a character per output.
    const cube listed{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(value)};
    std::vector<listing> kinds(static_cast<std::size_t>(outputs_));
    std::string seen(sizeof listed, ' ');
    std::memcpy(seen.data(), &listed, sizeof listed);
    for (int o = 0; o < outputs_; ++o) {
        kinds[static_cast<std::size_t>(o)] = output_listing(
            characters[static_cast<std::size_t>(inputs_) + static_cast<std::size_t>(o)],
            characters);
        seen += static_cast<char>('0' + kinds[static_cast<std::size_t>(o)]);
    }
    any_cube_ = true;
    if (!cubes_seen_.insert(seen).second)
        return;
    for (int o = 0; o < outputs_; ++o)
        if (kinds[static_cast<std::size_t>(o)] != unlisted)
            list(listed, o, kinds[static_cast<std::size_t>(o)]);
}

// `2`, `4` and `3` are Espresso's synonyms of `-`, `1` and `~`; a set the type does not give
// makes its character mean nothing, as `~` always does.
pla_reader::listing pla_reader::output_listing(char output, const std::string& characters) const
{
    switch (output) {
    case '1':
    case '4':
        return gives_on_ ? on_set : unlisted;
    case '0':
        return gives_off_ ? off_set : unlisted;
    case '-':
    case '2':
        return gives_dont_cares_ ? dont_care : unlisted;
    case '~':
    case '3':
        return unlisted;
    default:
        fail("invalid character '" + shown(static_cast<unsigned char>(output)) +
             "' in the output of cube " + quoted(characters) +
             " (an output is 1, 0, -, ~, 4, 2 or 3)");
    }
}

// The ON-set and the OFF-set sharing a minterm is a contradiction, named by the largest such
// minterm of the cube and the line that first listed it; which of the sets wins elsewhere is
// settled when the file ends. Only the minterms new to a set get their line recorded, so the
// record costs at most one step per minterm.
void pla_reader::list(cube listed, int output, listing kind)
{
    const std::size_t words = on_.size() / static_cast<std::size_t>(outputs_);
    const std::size_t first_word = static_cast<std::size_t>(output) * words;
    std::uint64_t* into = (kind == on_set      ? on_
                           : kind == dont_care ? dont_care_
                                               : off_)
                              .data() +
                          first_word;
    const bool checked = kind != dont_care && gives_on_ && gives_off_;
    if (checked && listed_at_.empty())
        listed_at_.assign(words * 64 * static_cast<std::size_t>(outputs_), 0);
    const std::uint64_t* opposite = (kind == on_set ? off_ : on_).data() + first_word;
    std::int32_t* listed_at = listed_at_.empty() ? nullptr : listed_at_.data() + first_word * 64;
    listed.for_each_word([&](std::uint32_t w, std::uint64_t bits) {
        if (checked) {
            const std::uint64_t both = opposite[w] & bits;
            if (both != 0) {
                const std::uint32_t minterm =
                    w * 64 + static_cast<std::uint32_t>(63 - std::countl_zero(both));
                assert(listed_at[minterm] > 0);
                const char* const first = kind == on_set ? "OFF-set" : "ON-set";
                const char* const second = kind == on_set ? "ON-set" : "OFF-set";
                fail("minterm " + std::to_string(minterm) + " is in both the " + first + " (line " +
                     std::to_string(listed_at[minterm]) + ") and the " + second +
                     (outputs_ > 1 ? " of output " + std::to_string(output + 1) : std::string()));
            }
            for (std::uint64_t fresh = bits & ~into[w]; fresh != 0; fresh &= fresh - 1)
                listed_at[w * 64 + static_cast<std::uint32_t>(std::countr_zero(fresh))] =
                    static_cast<std::int32_t>(line_number_);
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
    fix_outputs();
    const std::size_t words = ((std::size_t{1} << inputs_) + 63) / 64;
    if (on_.empty())
        for (std::vector<std::uint64_t>* set : {&on_, &dont_care_, &off_})
            set->assign(words * static_cast<std::size_t>(outputs_), 0);
    if (gives_on_ && gives_dont_cares_ && gives_off_)
        fail_if_unlisted();
    pla_function function{inputs_, outputs_, on_, dont_care_, names_};
    for (std::size_t w = 0; w < on_.size(); ++w) {
        const std::uint64_t range = minterms_in_word(w % words, inputs_);
        std::uint64_t& dont_cares = function.dont_care[w];
        dont_cares &= ~off_[w];
        if (gives_on_ && gives_off_ && !gives_dont_cares_)
            dont_cares |= ~(on_[w] | off_[w]) & range;
        function.on[w] = gives_on_ ? on_[w] & ~dont_cares : ~(dont_cares | off_[w]) & range;
    }
    return function;
}

// Type fdr gives all three sets, which together hold every minterm.
void pla_reader::fail_if_unlisted() const
{
    const std::size_t words = on_.size() / static_cast<std::size_t>(outputs_);
    for (std::size_t w = 0; w < on_.size(); ++w) {
        const std::uint64_t unlisted_bits =
            ~(on_[w] | dont_care_[w] | off_[w]) & minterms_in_word(w % words, inputs_);
        if (unlisted_bits != 0)
            fail("minterm " + std::to_string(w % words * 64 + std::countr_zero(unlisted_bits)) +
                 " is in none of the ON-set, the don't-cares and the OFF-set" +
                 (outputs_ > 1 ? " of output " + std::to_string(w / words + 1) : std::string()) +
                 " (type fdr lists every minterm)");
    }
}

std::string minterm_list(const pla_function& function)
{
    assert(function.outputs == 1);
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

void pla_reader::fail(const std::string& what) const
{
    throw run_error(name_ + ":" + std::to_string(line_number_) + ": " + what);
}
