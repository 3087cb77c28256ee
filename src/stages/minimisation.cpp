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
// minterm value (2^variables bits), 6 bytes per input line, and for the rows of two consecutive
// merge levels from level 2 on, 4 bytes of masks and 8 of index each. The arrays are static and
// sized for the largest run; only the part a run uses is ever written.
namespace {

// The term `c` with the position `bit` eliminated: what it builds with its partner there.
cube eliminated_at(cube c, std::uint32_t bit)
{
    return cube{static_cast<std::uint16_t>(c.dash | bit), static_cast<std::uint16_t>(c.val & ~bit)};
}

// The term `c` with a 0 at the position `bit`: its partner below there.
cube lowered_at(cube c, std::uint32_t bit)
{
    return cube{c.dash, static_cast<std::uint16_t>(c.val & ~bit)};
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

// The input rows by minterm value. `listed_minterms` holds the values some input row names; the
// first row with each value is kept per listed value, in increasing value order, so the lookup
// costs two bytes per distinct value instead of four per possible one.
const value_set& listed = listed_minterms;
std::uint16_t listed_before[kMintermWords]; // listed values in the words before this one
std::uint16_t first_row_by_rank[kMaxInputLines];
static_assert(kMaxInputLines <= 0xffff, "input rows and their count fit in 16 bits");

std::uint32_t rank_of(std::uint32_t value)
{
    const std::uint64_t below = listed[value / 64] & ((std::uint64_t{1} << (value % 64)) - 1);
    return listed_before[value / 64] + static_cast<std::uint32_t>(bit_count(below));
}

// The first input row with a listed value.
std::int32_t first_input_row(std::uint32_t value)
{
    assert(has_minterm(listed, value));
    return first_row_by_rank[rank_of(value)];
}

// Per row, the positions at which a partner exists: `below` where the row has a 1 and the term
// with a 0 there is in the table, `above` where it has a 0 and the term with a 1 is. Merging
// builds every implicant of the listed minterms, so a partner at q exists exactly when the term
// with q eliminated is an implicant, and for a merged row that holds when it holds for both its
// parents: a merged row's masks are the AND of theirs. A row with neither kind of partner merges
// with nothing and is prime, which is known when the row is made.
struct partner_masks {
    std::uint16_t below;
    std::uint16_t above;
};
partner_masks operator&(partner_masks a, partner_masks b)
{
    return partner_masks{static_cast<std::uint16_t>(a.below & b.below),
                         static_cast<std::uint16_t>(a.above & b.above)};
}

partner_masks input_masks[kMaxInputLines];

// The rows of one merge count (a level) lie together in the table: begin .. end - 1, at most
// `capacity` of them. A row looks up only rows of its own level (its partners) and of the next
// (what it builds), so each level has its own masks and index, which two consecutive levels keep
// in shared arenas: even levels from the start, odd ones from the end, so that each level reuses
// the space of the level two below it. Levels 0 and 1 need neither: input rows are found by value
// and keep their masks in `input_masks`, and a row of level 1 is found from its two input rows.
struct level {
    int merges = 0;
    std::int32_t begin = 0;
    std::int32_t end = 0;
    std::int32_t capacity = 0;
    partner_masks* masks = nullptr; // levels 2 and up, indexed by row - begin
    std::uint32_t* slots = nullptr; // levels 2 and up
    std::uint32_t slot_count = 0;

    partner_masks& of(std::int32_t row) { return masks[row - begin]; }
    std::uint32_t first_slot(std::uint64_t hash) const
    {
        return static_cast<std::uint32_t>(((hash >> 32) * slot_count) >> 32);
    }
    std::uint32_t after(std::uint32_t slot) const { return slot + 1 == slot_count ? 0 : slot + 1; }
};

// The index of a level of n rows, from the key of a row's cube to the row: open addressing with
// linear probing in 2n + 1 slots of 4 bytes. A slot holds the row + 1 in its low bits (0: empty)
// and a tag from the key's hash above them, so that a probe reads the table's row, which confirms
// the match, only when the tags agree.
constexpr int kRowBits = 17;
constexpr std::uint32_t kRowMask = (1u << kRowBits) - 1;
constexpr std::uint32_t kTagMask = (1u << (32 - kRowBits)) - 1;
static_assert(kTableRows < (1 << kRowBits), "a slot holds a row + 1");

std::uint32_t slots_for(std::int32_t rows) { return 2 * static_cast<std::uint32_t>(rows) + 1; }

// A cube's hash, from its key: the high half chooses the first slot, bits of the low half make
// the tag.
std::uint64_t hash_of(cube c) { return c.key() * 0x9e3779b97f4a7c15u; }
std::uint32_t tag_of(std::uint64_t hash)
{
    return static_cast<std::uint32_t>(hash >> kRowBits) & kTagMask;
}

partner_masks mask_arena[kTableRows];
std::uint32_t slot_arena[2 * kTableRows + 2];

// A level of up to `capacity` rows starting at row `begin`, with an empty index.
level make_level(int merges, std::int32_t begin, std::int32_t capacity)
{
    level l;
    l.merges = merges;
    l.begin = l.end = begin;
    l.capacity = capacity;
    if (merges >= 2) {
        const bool even = merges % 2 == 0;
        l.masks = even ? mask_arena : mask_arena + (kTableRows - capacity);
        l.slot_count = slots_for(capacity);
        l.slots = even ? slot_arena : slot_arena + (std::size(slot_arena) - l.slot_count);
        std::memset(l.slots, 0, sizeof(std::uint32_t) * l.slot_count);
    }
    return l;
}

// The level after `current`, complete, whose rows have `partners_below` partners below in all:
// every term of the next level has one position per eliminated position at which a row of
// `current` builds it with its partner below, so the next level holds partners_below /
// (merges + 1) rows. Rows past the table's end are never built (the table full is a fault).
level make_next_level(const level& current, std::int64_t partners_below)
{
    const std::int64_t rows = partners_below / (current.merges + 1);
    assert(rows * (current.merges + 1) == partners_below);
    const std::int32_t room = kTableRows - current.end;
    return make_level(current.merges + 1, current.end,
                      rows < room ? static_cast<std::int32_t>(rows) : room);
}

void add_row(level& l, cube c, std::int32_t row)
{
    const std::uint64_t hash = hash_of(c);
    std::uint32_t slot = l.first_slot(hash);
    while (l.slots[slot] != 0)
        slot = l.after(slot);
    l.slots[slot] = tag_of(hash) << kRowBits | static_cast<std::uint32_t>(row + 1);
}

// The row of a level (2 and up) whose positions are `positions` (and masks `c`), or -1.
std::int32_t row_of(const level& l, cube c, const position_value (&positions)[kPositions])
{
    const std::uint64_t hash = hash_of(c);
    const std::uint32_t tag = tag_of(hash);
    for (std::uint32_t slot = l.first_slot(hash);; slot = l.after(slot)) {
        const std::uint32_t entry = l.slots[slot];
        if (entry == 0)
            return -1;
        if ((entry >> kRowBits) == tag) {
            const auto row = static_cast<std::int32_t>(entry & kRowMask) - 1;
            if (std::memcmp(tabela[row].bits, positions, sizeof positions) == 0)
                return row;
        }
    }
}

// A row of level 1 is the merge of two input rows: the first row with its value with the
// eliminated position 1 (which built it) and the first row with that position 0. Level 1 lies in
// the table in the order of the input rows that built its rows, then of the other input rows,
// which `order` gives as one number.
struct level_one_row {
    std::int32_t builder;
    std::int32_t lower;

    // `dash` has the one eliminated position of the row, `val` the values of the others.
    level_one_row(std::uint32_t dash, std::uint32_t val)
        : builder(first_input_row(val | dash)), lower(first_input_row(val))
    {
    }
    std::int32_t order() const { return builder << 16 | lower; }
    partner_masks masks() const { return input_masks[builder] & input_masks[lower]; }
};

// The input rows, whose values zmienne listed: their lookup by value, their masks and prime flags.
// Returns the partners below of the input rows that build (the first with each value).
std::int64_t index_input_rows()
{
    const std::size_t words = minterm_words();
    std::uint32_t before = 0;
    for (std::size_t w = 0; w < words; ++w) {
        listed_before[w] = static_cast<std::uint16_t>(before);
        before += static_cast<std::uint32_t>(bit_count(listed[w]));
    }
    for (int r = minterms - 1; r >= 0; --r)
        first_row_by_rank[rank_of(static_cast<std::uint32_t>(tabela[r].value))] =
            static_cast<std::uint16_t>(r);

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

void print_progress_if_due()
{
    if (licznik % 1000 == 0)
        std::cout << licznik << "\n";
}

// Appends to level `next` the term that row `upper` (masks `upper_cube`) builds at `position`,
// whose partner masks are `masks`; adds its partners below to `partners_below`.
void append_merged_row(level& next, int upper, cube upper_cube, int position, partner_masks masks,
                       std::int64_t& partners_below)
{
    if (licznik == kTableRows)
        throw term_table_full();
    if (next.end - next.begin == next.capacity)
        throw run_error("internal error: merge level " + std::to_string(next.merges) +
                            " outgrows its count",
                        2);
    assert(licznik == next.end);
    term& row = tabela[licznik];
    row = term{};
    std::memcpy(row.bits, tabela[upper].bits, sizeof row.bits);
    row.bits[position] = kEliminated;
    row.merges = static_cast<std::uint16_t>(tabela[upper].merges + 1);
    row.ones = tabela[upper].ones;
    row.is_prime = (masks.below | masks.above) == 0;
    if (next.masks != nullptr) {
        add_row(next, eliminated_at(upper_cube, 1u << position), licznik);
        next.of(licznik) = masks;
    }
    partners_below += bit_count(masks.below);
    ++licznik;
    ++next.end;
}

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

// Gives exactly the rows, order, flags and progress lines of testing every ordered pair (i, j) over
// the growing table, without the pairs. Rows are created level by level: every row with merge
// count m exists before the first of them is visited, and row i's partners are the rows of its
// level with one of its 1s turned to 0; `below` says which exist. Each partner gives a
// different candidate; the pair scan would meet the partners in increasing j, so the new
// candidates are appended in the order of their partners' rows.
void sklejanie()
{
    assert(only_input_rows());
    std::cout << "Sklejanie:)\n";
    level current = make_level(0, 0, minterms);
    current.end = minterms;
    level next = make_next_level(current, index_input_rows());
    std::int64_t partners_below = 0; // of the rows of `next` so far

    struct partner {
        std::int32_t order; // the row, or for level 1 its level_one_row::order
        int position;
        partner_masks masks;
    };
    for (int i = 0; i < licznik; ++i) {
        if (i == next.begin) {
            current = next;
            next = make_next_level(current, partners_below);
            partners_below = 0;
        }
        print_progress_if_due();
        assert(tabela[i].merges == current.merges);
        const cube self = masks_of(tabela[i]);
        const std::uint16_t dash = self.dash;
        const std::uint16_t val = self.val;
        partner_masks masks;
        std::int32_t lower_input_row = 0; // for level 1: the first input row with value val
        if (current.merges == 0) {
            masks = input_masks[i];
        } else if (current.merges == 1) {
            const level_one_row self(dash, val);
            masks = self.masks();
            lower_input_row = self.lower;
        } else {
            masks = current.of(i);
        }

        partner partners[kPositions];
        int found = 0;
        for (std::uint32_t below = masks.below; below != 0; below &= below - 1) {
            const int position = std::countr_zero(below);
            const std::uint32_t bit = 1u << position;
            partner candidate{0, position, {}};
            if (current.merges == 0) {
                candidate.order = first_input_row(val & ~bit);
                candidate.masks = input_masks[candidate.order];
            } else if (current.merges == 1) {
                // Row i merges input rows b (value val | dash) and l (value val). The term it
                // builds at `position` has one more upper parent: the merge of b and the first
                // row with value (val & ~bit) | dash, the builder of the partner, which comes
                // before row i in the table when that row comes before l.
                const level_one_row lower(dash, val & ~bit);
                if (lower.builder < lower_input_row)
                    continue; // built already from another pair
                candidate.order = lower.order();
                candidate.masks = lower.masks();
            } else {
                position_value positions[kPositions];
                std::memcpy(positions, tabela[i].bits, sizeof positions);
                positions[position] = kEliminated;
                if (row_of(next, eliminated_at(self, bit), positions) >= 0)
                    continue; // built already from another pair
                positions[position] = kZero;
                candidate.order = row_of(current, lowered_at(self, bit), positions);
                assert(candidate.order >= 0);
                candidate.masks = current.of(candidate.order);
            }
            // Insertion into the list sorted by row: at most 16 entries.
            int k = found++;
            for (; k > 0 && partners[k - 1].order > candidate.order; --k)
                partners[k] = partners[k - 1];
            partners[k] = candidate;
        }
        for (int k = 0; k < found; ++k)
            append_merged_row(next, i, self, partners[k].position, masks & partners[k].masks,
                              partners_below);
    }
}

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
