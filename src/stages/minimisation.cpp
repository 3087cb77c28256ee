#include "minimisation.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "run_error.h"
#include "listed_function.h"
#include "term.h"

// Memory: a run pays for every page it touches, on some machines far more than for the work on
// it, so the stages keep their own state small and sized by the run: a few sets of one bit per
// minterm value (2^variables bits), 4 bytes per input line and 2 per listed value, 10 bytes for
// each row of two consecutive merge levels, and table rows for the prime implicants only. The
// arrays are static and sized for the largest run; only the part a run uses is ever written.
namespace {

// The term `c` with the position `bit` eliminated: what it builds with its partner there.
cube eliminated_at(cube c, std::uint32_t bit)
{
    return cube{static_cast<std::uint16_t>(c.dash | bit), static_cast<std::uint16_t>(c.val & ~bit)};
}

// The number of 1 bits, by adding neighbouring counts: std::popcount can be a library call where
// the target has no population count instruction.
int bit_count(std::uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Sets of minterm values, one bit each (listed_function.h); a run uses the first 2^variables bits.
using value_set = minterm_set;

void clear(value_set& set) { std::memset(set, 0, sizeof(std::uint64_t) * minterm_words()); }

// The input rows by minterm value: the first row with each listed value. Merging looks a value
// up for every partner it considers, so the lookup is one load; only the entries of listed
// values are written, and read.
const value_set& listed = listed_minterms;
std::uint16_t first_row_by_value[kMaxMinterm + 1];
static_assert(kMaxInputLines <= 0xffff, "input rows and their count fit in 16 bits");

// The first input row with a listed value.
std::int32_t first_input_row(std::uint32_t value)
{
    assert(has_minterm(listed, value));
    return first_row_by_value[value];
}

// Per row, the positions at which a partner exists: `below` where the row has a 1 and the term
// with a 0 there is an implicant, `above` where it has a 0 and the term with a 1 is. A partner at
// q exists exactly when the term with q eliminated is an implicant, and for a merged row that
// holds when it holds for both its parents: a merged row's masks are the AND of theirs. A row
// with neither kind of partner merges with nothing and is prime, which is known when the row is
// made.
struct partner_masks {
    std::uint16_t below;
    std::uint16_t above;
};
partner_masks operator&(partner_masks a, partner_masks b)
{
    return partner_masks{static_cast<std::uint16_t>(a.below & b.below),
                         static_cast<std::uint16_t>(a.above & b.above)};
}
bool merges_with_nothing(partner_masks m) { return (m.below | m.above) == 0; }

partner_masks input_masks[kMaxInputLines];

// A row of merge count 1 or more, kept outside the table (which holds only the prime ones): its
// term, its masks, and the place (first input row) of the last-placed of its top minterm's
// neighbours inside it. The top minterm has a 1 at every eliminated position; its neighbours have
// one of them 0.
struct level_row {
    cube implicant;
    partner_masks masks;
    std::uint16_t last_place;
};

// The rows of one merge count (a level), in table order, at most `capacity` of them. A row reads
// only its own fields and the input rows, and fills the next level, so two consecutive levels are
// all there is, in one arena: even levels from the start, odd ones from the end, so that each
// level reuses the space of the level two below it.
struct level {
    int merges = 0;
    level_row* rows = nullptr;
    std::int32_t size = 0;
    std::int32_t capacity = 0;
};

level_row row_arena[kTableRows];

// A level of up to `capacity` rows, empty.
level make_level(int merges, std::int32_t capacity)
{
    const bool even = merges % 2 == 0;
    return level{merges, even ? row_arena : row_arena + (kTableRows - capacity), 0, capacity};
}

// The input rows, whose values zmienne listed: their lookup by value, their masks and prime flags.
// Returns the partners below of the input rows that build (the first with each value).
std::int64_t index_input_rows()
{
    for (int r = minterms - 1; r >= 0; --r)
        first_row_by_value[tabela[r].value] = static_cast<std::uint16_t>(r);

    std::int64_t partners_below = 0;
    for (int r = 0; r < minterms; ++r) {
        const std::uint32_t value = static_cast<std::uint32_t>(tabela[r].value);
        assert((masks_of(tabela[r]) == cube{0, static_cast<std::uint16_t>(value)}));
        std::uint32_t neighbours = 0; // positions where the value with that bit flipped is listed
        for (int q = 0; q < variables; ++q)
            neighbours |= static_cast<std::uint32_t>(has_minterm(listed, value ^ (1u << q))) << q;
        partner_masks& masks = input_masks[r];
        if (first_input_row(value) == r) {
            masks.below = static_cast<std::uint16_t>(neighbours & value);
            masks.above = static_cast<std::uint16_t>(neighbours & ~value);
            partners_below += bit_count(masks.below);
        } else {
            // Two minterms merge into a term that only the first row with the larger value
            // builds, and only first rows are partners: a repeated row builds nothing.
            masks.below = 0;
            masks.above = static_cast<std::uint16_t>(neighbours);
        }
        if (neighbours != 0)
            tabela[r].is_prime = 0;
    }
    return partners_below;
}

// What the stages need of the table, checked by assertions where those are on (unused elsewhere).
[[maybe_unused]] bool only_input_rows()
{
    if (licznik != minterms)
        return false;
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].merges != 0 || tabela[r].value >= (std::int32_t{1} << variables))
            return false;
    return true;
}

[[maybe_unused]] bool rows_in_merge_order()
{
    for (int r = 1; r < licznik; ++r)
        if (tabela[r].merges < tabela[r - 1].merges)
            return false;
    return true;
}

[[maybe_unused]] int prime_rows()
{
    int count = 0;
    for (int r = 0; r < licznik; ++r)
        count += tabela[r].is_prime == 1;
    return count;
}

// One pass of the classic merge, level by level, counting the rows the classic table would hold
// (`built_`) and appending to the table only the prime ones.
//
// Where a row goes: the classic merge appends the rows of a level in the order of the first pair
// (upper row, lower row) that builds each, and that order compares two terms by the places of
// their top minterms, then of the top's neighbours inside them, in increasing order
// (classic_order.h). So of a term's upper halves, the one that builds it is the one that leaves
// out the last-placed neighbour of its top: a row builds the term with its partner at p exactly
// when the top's neighbour across p is placed after every neighbour the row holds, and that
// neighbour is then the new term's last-placed one. A row's partners come in the order of their
// tops, which are those neighbours. So no row is ever looked up: the places of minterms decide.
class merge_pass {
public:
    // Level 0, the input rows, in table order; then every level they lead to.
    // Returns the rows the classic table would hold.
    std::int32_t run()
    {
        next_ = make_next_level(0, index_input_rows());
        for (int r = 0; r < minterms; ++r) {
            const auto value = static_cast<std::uint16_t>(tabela[r].value);
            visit(cube{0, value}, input_masks[r], -1);
        }
        while (next_.size > 0) {
            current_ = next_;
            next_ = make_next_level(current_.merges, partners_below_);
            partners_below_ = 0;
            for (std::int32_t k = 0; k < current_.size; ++k) {
                const level_row& row = current_.rows[k];
                visit(row.implicant, row.masks, row.last_place);
            }
        }
        return built_;
    }

private:
    // The level after one of merge count `merges` whose rows have `partners_below` partners below
    // in all: every term of the next level has one position per eliminated position at which a
    // row builds it with its partner below, so the next level holds partners_below /
    // (merges + 1) rows. Rows past the table's end are never built (the table full is a fault).
    level make_next_level(int merges, std::int64_t partners_below) const
    {
        const std::int64_t rows = partners_below / (merges + 1);
        assert(rows * (merges + 1) == partners_below);
        const std::int32_t room = kTableRows - built_;
        const std::int32_t capacity = rows < room ? static_cast<std::int32_t>(rows) : room;
        // The two levels, at the arena's two ends, never overlap: both fit in the table.
        assert(current_.capacity + capacity <= kTableRows);
        return make_level(merges + 1, capacity);
    }

    // The classic merge's step at one row: the progress line, then the terms the row builds with
    // its partners below, in their order. `last_place` is the row's own (-1 for an input row).
    void visit(cube self, partner_masks masks, int last_place)
    {
        if (built_ % 1000 == 0)
            std::cout << built_ << "\n";
        const std::uint32_t top = self.val | self.dash;
        struct candidate {
            std::uint16_t place; // of the top's neighbour across `bit`
            std::uint16_t bit;
        };
        candidate candidates[kPositions];
        int found = 0;
        for (std::uint32_t below = masks.below; below != 0; below &= below - 1) {
            const std::uint32_t bit = below & (~below + 1);
            const auto place = static_cast<std::uint16_t>(first_input_row(top & ~bit));
            if (place < last_place)
                continue; // built already, by the upper half that leaves out `place`
            // Insertion into the list sorted by place: at most 16 entries.
            int k = found++;
            for (; k > 0 && candidates[k - 1].place > place; --k)
                candidates[k] = candidates[k - 1];
            candidates[k] = candidate{place, static_cast<std::uint16_t>(bit)};
        }
        for (int k = 0; k < found; ++k) {
            const cube lower{self.dash, static_cast<std::uint16_t>(self.val & ~candidates[k].bit)};
            append(eliminated_at(self, candidates[k].bit), built_masks(masks, lower),
                   candidates[k].place);
        }
    }

    // The masks of the term `self` builds with its partner `lower`: the AND of the masks of
    // every minterm in both, the partner's minterms found by value. Looking the partner's row up
    // instead would need an index of the level, whose cache misses cost more than this on the
    // tables that fill the classic limits (a term of merge count m has 2^m minterms).
    static partner_masks built_masks(partner_masks self, cube lower)
    {
        partner_masks masks = self;
        lower.any_minterm([&](std::uint16_t m) {
            masks = masks & input_masks[first_input_row(m)];
            return merges_with_nothing(masks);
        });
        return masks;
    }

    void append(cube implicant, partner_masks masks, std::uint16_t last_place)
    {
        if (built_ == kTableRows)
            throw term_table_full();
        if (next_.size == next_.capacity)
            throw run_error("internal error: merge level " + std::to_string(next_.merges) +
                                " outgrows its count",
                            2);
        next_.rows[next_.size++] = level_row{implicant, masks, last_place};
        if (merges_with_nothing(masks))
            tabela[licznik++] = prime_row(implicant);
        partners_below_ += bit_count(masks.below);
        ++built_;
    }

    level current_;
    level next_;
    std::int64_t partners_below_ = 0; // of the rows of `next_` so far
    std::int32_t built_ = minterms;   // rows of the classic table so far
};

std::int32_t classic_rows = -1; // of the last merge

// Per minterm value, whether it is a care minterm that no chosen row covers yet.
value_set uncovered_care;

void mark_care_minterms()
{
    std::memcpy(uncovered_care, care_minterms, sizeof(std::uint64_t) * minterm_words());
}

bool covers_uncovered_care(int row)
{
    return masks_of(tabela[row]).any_word([](std::uint32_t w, std::uint64_t bits) {
        return (uncovered_care[w] & bits) != 0;
    });
}

void take(int row)
{
    tabela[row].in_cover = 1;
    masks_of(tabela[row]).for_each_word([](std::uint32_t w, std::uint64_t bits) {
        uncovered_care[w] &= ~bits;
    });
}

} // namespace

// Gives exactly the prime rows, their order and flags, and the progress lines of testing every
// ordered pair (i, j) over the growing table, without the pairs and without the rows that merge
// further, which no later stage reads. Rows are created level by level: every row with merge
// count m exists before the first of them is visited, and row i's partners are the rows of its
// level with one of its 1s turned to 0; `below` says which exist.
void sklejanie()
{
    assert(only_input_rows());
    std::cout << "Sklejanie:)\n";
    classic_rows = -1; // stays so when the pass throws term_table_full
    classic_rows = merge_pass().run();
}

std::int32_t classic_table_rows() { return classic_rows; }

void sklejenia()
{
    assert(rows_in_merge_order() && sklejen == 0);
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].merges > sklejen)
            sklejen = tabela[r].merges;
    std::cout << "Maksymalna liczba sklejen " << sklejen << "\n";
}

void prime()
{
    assert(proste == 0);
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].is_prime == 1)
            ++proste;
    std::cout << "Liczba implikantow prostych " << proste << "\n";
}

// A prime row is essential when it is the only prime row covering some care minterm. Every prime
// row is a candidate, input rows included: a minterm that merged with nothing is its own
// implicant. The prime rows first mark the minterms they cover once and twice; a prime row that
// covers a care minterm covered once is then the one that covers it.
void essential()
{
    assert(proste == prime_rows());
    static value_set covered_once;
    static value_set covered_twice;
    clear(covered_once);
    clear(covered_twice);
    for (int i = 0; i < licznik; ++i) {
        if (tabela[i].is_prime != 1)
            continue;
        masks_of(tabela[i]).for_each_word([](std::uint32_t w, std::uint64_t bits) {
            covered_twice[w] |= covered_once[w] & bits;
            covered_once[w] |= bits;
        });
    }
    // From here on `covered_twice` holds the care minterms that one prime row alone covers.
    const std::size_t words = minterm_words();
    for (std::size_t w = 0; w < words; ++w)
        covered_once[w] &= ~covered_twice[w];
    value_set& sole_care = covered_twice;
    for (std::size_t w = 0; w < words; ++w)
        sole_care[w] = care_minterms[w] & covered_once[w];
    for (int i = 0; i < licznik; ++i)
        if (tabela[i].is_prime == 1 &&
            masks_of(tabela[i]).any_word(
                [&](std::uint32_t w, std::uint64_t bits) { return (sole_care[w] & bits) != 0; }))
            tabela[i].is_essential = 1;

    int marked = 0;
    for (int r = 0; r < licznik; ++r)
        marked += tabela[r].is_essential;
    std::cout << "Liczba implikantow istotnych " << marked << "\n";
}

// Greedy in table order: first every essential row that covers a care minterm still uncovered,
// then, from the largest merge count down to 0, every prime row that does. Within a level the
// earliest row wins. Rows lie in the table in increasing merge count, so each level is one run of
// rows.
void choose_table_order_cover()
{
    assert(rows_in_merge_order() && sklejen == (licznik == 0 ? 0 : tabela[licznik - 1].merges));
    assert(proste == prime_rows());
    // A row left chosen by an earlier call would be kept without having to cover anything.
    for (int r = 0; r < licznik; ++r)
        tabela[r].in_cover = 0;
    mark_care_minterms();

    for (int s = 0; s < licznik; ++s)
        if (tabela[s].is_essential == 1 && tabela[s].in_cover == 0 && tabela[s].dc == 0 &&
            covers_uncovered_care(s))
            take(s);

    int level_end = licznik;
    for (int level = sklejen; level >= 0; --level) {
        int level_begin = level_end;
        while (level_begin > 0 && tabela[level_begin - 1].merges == level)
            --level_begin;
        for (int s = level_begin; s < level_end; ++s)
            if (tabela[s].is_prime == 1 && tabela[s].in_cover == 0 && tabela[s].dc == 0 &&
                covers_uncovered_care(s))
                take(s);
        level_end = level_begin;
    }
    assert(level_end == 0);
}

void pokrycie()
{
    std::cout << "Pokrycie:)\n";
    choose_table_order_cover();
}
