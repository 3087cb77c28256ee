#include "minimisation.h"

#include <cassert>
#include <cstring>
#include <iostream>
#include <string>

#include "term.h"

namespace {

constexpr int kValues = kMaxMinterm + 1;

// A term as two masks: the eliminated positions (high half) and the values of the others (low
// half, 0 where eliminated). Rows with the same key have equal positions.
using term_key = std::uint32_t;

std::uint16_t dash_of(term_key key) { return static_cast<std::uint16_t>(key >> 16); }
std::uint16_t val_of(term_key key) { return static_cast<std::uint16_t>(key); }
term_key make_key(std::uint32_t dash, std::uint32_t val) { return (dash << 16) | val; }

term_key key_of(const term& row)
{
    const term_masks masks = masks_of(row);
    return make_key(masks.dash, masks.val);
}

// Calls visit(m) for every minterm m the term `key` covers: the values of its eliminated
// positions run through every combination.
template <class Visit>
bool any_covered(term_key key, Visit visit)
{
    const std::uint16_t dash = dash_of(key);
    const std::uint16_t val = val_of(key);
    for (std::uint32_t sub = dash;; sub = (sub - 1) & dash) {
        if (visit(static_cast<std::uint16_t>(val | sub)))
            return true;
        if (sub == 0)
            return false;
    }
}

template <class Visit>
void for_each_covered(term_key key, Visit visit)
{
    any_covered(key, [&](std::uint16_t m) { visit(m); return false; });
}

// Index from a term key to the rows holding that term, in increasing row order. Open addressing
// with linear probing; at most kTableRows keys, so the load stays below 0.4. The keys alone are
// probed, 4 bytes a slot, so that they stay in a core's cache; the rows are read only on a hit.
constexpr int kSlotBits = 18;
constexpr int kSlots = 1 << kSlotBits;
constexpr term_key kEmptyKey = 0xffffffffu; // no key has a position both eliminated and 1
static_assert(kSlots > 2 * kTableRows);

term_key slot_key[kSlots];
std::int32_t slot_first_row[kSlots];
std::int32_t next_same[kTableRows]; // the next row with the same key, or -1
term_key row_key[kTableRows];
// Rows that took part in a merge; their prime flags are cleared in one pass at the end, which
// spares a scattered write into the table for every pair.
std::uint8_t merged[kTableRows];

std::uint32_t home_slot(term_key key) { return (key * 0x9e3779b1u) >> (32 - kSlotBits); }

std::uint32_t slot_of(term_key key)
{
    std::uint32_t slot = home_slot(key);
    while (slot_key[slot] != key && slot_key[slot] != kEmptyKey)
        slot = (slot + 1) & (kSlots - 1);
    return slot;
}

bool indexed(term_key key) { return slot_key[slot_of(key)] != kEmptyKey; }

void clear_index()
{
    std::memset(slot_key, 0xff, sizeof slot_key);
    std::memset(merged, 0, sizeof merged);
}

// Puts `row` first among the rows with its key: callers add rows of one key in decreasing order.
void index_row(int row, term_key key)
{
    const std::uint32_t slot = slot_of(key);
    next_same[row] = slot_key[slot] == kEmptyKey ? -1 : slot_first_row[slot];
    slot_key[slot] = key;
    slot_first_row[slot] = row;
    row_key[row] = key;
}

void print_progress_if_due()
{
    if (licznik % 1000 == 0)
        std::cout << licznik << "\n";
}

void append_merged_row(int parent, int position, term_key key)
{
    assert(!indexed(key));
    if (licznik == kTableRows)
        throw run_error("the term table is full (" + std::to_string(kTableRows) + " rows)");
    term& row = tabela[licznik];
    row = term{};
    std::memcpy(row.bits, tabela[parent].bits, sizeof row.bits);
    row.bits[position] = kEliminated;
    row.merges = static_cast<std::uint16_t>(tabela[parent].merges + 1);
    row.ones = tabela[parent].ones;
    row.is_prime = 1;
    index_row(licznik, key);
    ++licznik;
}

// Care minterm values and their cover state, for the essential and cover stages.
std::uint8_t is_care[kValues];
std::uint8_t covered[kValues];

void mark_care_minterms()
{
    std::memset(is_care, 0, std::size_t{1} << variables);
    for (int r = 0; r < minterms; ++r)
        if (!tabela[r].dc)
            is_care[tabela[r].value] = 1;
}

bool covers_uncovered_care(int row)
{
    return any_covered(key_of(tabela[row]), [](std::uint16_t m) { return is_care[m] && !covered[m]; });
}

void take(int row)
{
    tabela[row].in_cover = 1;
    for_each_covered(key_of(tabela[row]), [](std::uint16_t m) { covered[m] = 1; });
}

} // namespace

// Gives exactly the rows, order, flags and progress lines of testing every ordered pair (i, j) over
// the growing table, without the pairs. Rows are created level by level: every row with merge
// count m exists before the first of them is visited, so row i's partners (same eliminated
// positions, one of i's 1s turned to 0) are all in the index when i is visited. The pair scan would
// meet them in increasing j; sorting the partner rows found restores that order, and with it the
// order of the new rows. Two partner rows with the same key give the same candidate, so only the
// first can add a row.
void sklejanie()
{
    std::cout << "Sklejanie:)\n";
    clear_index();
    for (int r = licznik - 1; r >= 0; --r)
        index_row(r, key_of(tabela[r]));

    struct partner {
        std::int32_t first_row;
        int position;
    };
    for (int i = 0; i < licznik; ++i) {
        print_progress_if_due();
        const std::uint16_t dash = dash_of(row_key[i]);
        const std::uint16_t val = val_of(row_key[i]);
        assert(i == 0 || tabela[i].merges >= tabela[i - 1].merges);

        // Every key this row may look up, first: their cache lines are then fetched side by side.
        for (std::uint32_t ones = val; ones != 0; ones &= ones - 1) {
            const std::uint32_t lowest = ones & (0u - ones);
            __builtin_prefetch(&slot_key[home_slot(make_key(dash, val & ~lowest))]);
            __builtin_prefetch(&slot_key[home_slot(make_key(dash | lowest, val & ~lowest))]);
        }

        partner partners[kPositions];
        int found = 0;
        for (std::uint32_t ones = val; ones != 0; ones &= ones - 1) {
            const int position = __builtin_ctz(ones);
            const std::uint32_t slot = slot_of(make_key(dash, val & ~(1u << position)));
            if (slot_key[slot] == kEmptyKey)
                continue;
            const std::int32_t first_row = slot_first_row[slot];
            // Insertion into the list sorted by first row: at most 16 entries.
            int k = found++;
            for (; k > 0 && partners[k - 1].first_row > first_row; --k)
                partners[k] = partners[k - 1];
            partners[k] = partner{first_row, position};
        }

        for (int k = 0; k < found; ++k) {
            // The first row of a key is marked last, so once it is marked, all of them are.
            if (!merged[partners[k].first_row]) {
                for (int j = next_same[partners[k].first_row]; j >= 0; j = next_same[j])
                    merged[j] = 1;
                merged[partners[k].first_row] = 1;
            }
            merged[i] = 1;
            const std::uint32_t bit = 1u << partners[k].position;
            const term_key candidate = make_key(dash | bit, val & ~bit);
            if (!indexed(candidate))
                append_merged_row(i, partners[k].position, candidate);
        }
    }
    for (int r = 0; r < licznik; ++r)
        if (merged[r])
            tabela[r].is_prime = 0;
}

void sklejenia()
{
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].merges > sklejen)
            sklejen = tabela[r].merges;
    std::cout << "Maksymalna liczba sklejen " << sklejen << "\n";
}

void prime()
{
    for (int r = 0; r < licznik; ++r)
        if (tabela[r].is_prime == 1)
            ++proste;
    std::cout << "Liczba implikantow prostych " << proste << "\n";
}

// A prime row is essential when it is the only prime row covering some care minterm. Every prime
// row is a candidate, input rows included: a minterm that merged with nothing is its own
// implicant. Each prime row adds itself to the count of every minterm it covers.
void essential()
{
    static std::int32_t candidates[kValues];
    static std::int32_t last_candidate[kValues];
    std::memset(candidates, 0, sizeof(std::int32_t) << variables);
    for (int i = 0; i < licznik; ++i) {
        if (tabela[i].is_prime != 1)
            continue;
        for_each_covered(key_of(tabela[i]), [i](std::uint16_t m) {
            ++candidates[m];
            last_candidate[m] = i;
        });
    }
    for (int j = 0; j < minterms; ++j)
        if (!tabela[j].dc && candidates[tabela[j].value] == 1)
            tabela[last_candidate[tabela[j].value]].is_essential = 1;

    int marked = 0;
    for (int r = 0; r < licznik; ++r)
        marked += tabela[r].is_essential;
    std::cout << "Liczba implikantow istotnych " << marked << "\n";
}

// Greedy in table order: first every essential row that covers a care minterm still uncovered,
// then, from the largest merge count down to 0, every prime row that does. Within a level the
// earliest row wins. Rows lie in the table in increasing merge count, so each level is one run of
// rows.
void pokrycie()
{
    std::cout << "Pokrycie:)\n";
    mark_care_minterms();
    std::memset(covered, 0, std::size_t{1} << variables);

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
