// The straightforward stages, loop for loop as the method describes them: quadratic merging, and
// essential and cover passes over rows x care minterms x variables. The fast stages of the program
// must leave exactly the same table, flags and report.
#include "reference_minimisation.h"

#include <iostream>
#include <string>

#include "run_error.h"
#include "term.h"

namespace {

void print_progress_if_due()
{
    if (licznik % 1000 == 0)
        std::cout << licznik << "\n";
}

// Marks `row` as part of the cover and every care entry it covers as covered.
void take(int row, const position_value (*care_bits)[kPositions], unsigned char* covered,
          int care_count)
{
    tabela[row].in_cover = 1;
    for (int p = 0; p < care_count; ++p)
        if (!covered[p] && covers(tabela[row], care_bits[p]))
            covered[p] = 1;
}

} // namespace

// Tests every ordered pair (i, j), with both bounds following the growing table, so rows appended
// during the pass are paired too. A pair merges when row i has one more 1 than row j, both have the
// same merge count and their positions differ in exactly one place. The new row is appended unless
// an equal merged row already exists; both parents lose their prime flag either way.
void reference_sklejanie()
{
    std::cout << "Sklejanie:)\n";
    for (int i = 0; i < licznik; ++i) {
        print_progress_if_due();
        for (int j = 0; j < licznik; ++j) {
            if (tabela[i].ones - tabela[j].ones != 1 || tabela[i].merges != tabela[j].merges)
                continue;
            int differing = 0;
            int position = 0;
            for (int k = 0; k < kPositions && differing < 2; ++k) {
                if (tabela[i].bits[k] != tabela[j].bits[k]) {
                    ++differing;
                    position = k;
                }
            }
            if (differing == 2)
                continue;
            tabela[i].is_prime = 0;
            tabela[j].is_prime = 0;

            term candidate{};
            for (int k = 0; k < kPositions; ++k)
                candidate.bits[k] = tabela[i].bits[k];
            candidate.bits[position] = kEliminated;
            bool duplicate = false;
            for (int s = minterms; s < licznik; ++s) {
                bool equal = true;
                for (int k = 0; k < kPositions && equal; ++k)
                    equal = tabela[s].bits[k] == candidate.bits[k];
                duplicate = duplicate || equal;
            }
            if (duplicate)
                continue;
            if (licznik == kTableRows)
                throw term_table_full();
            candidate.merges = static_cast<std::uint16_t>(tabela[i].merges + 1);
            candidate.ones = tabela[i].ones;
            candidate.is_prime = 1;
            tabela[licznik] = candidate;
            ++licznik;
        }
    }
}

// A prime row is essential when it is the only prime row covering some care minterm. Every prime
// row is a candidate, input rows included: a minterm that merged with nothing is its own implicant.
void reference_essential()
{
    int last = 0;
    for (int j = 0; j < minterms; ++j) {
        if (tabela[j].dc)
            continue;
        int count = 0;
        for (int i = 0; i < licznik; ++i) {
            if (tabela[i].is_prime == 1 && covers(tabela[i], tabela[j])) {
                ++count;
                last = i;
            }
        }
        if (count == 1)
            tabela[last].is_essential = 1;
    }
    int marked = 0;
    for (int r = 0; r < licznik; ++r)
        marked += tabela[r].is_essential;
    std::cout << "Liczba implikantow istotnych " << marked << "\n";
}

// Greedy in table order: first every essential row that covers a care minterm still uncovered,
// then, from the largest merge count down to 0, every prime row that does. Within a level the
// earliest row wins.
void reference_pokrycie()
{
    // Static: 16 positions per input line would overflow a small default stack.
    static position_value care_bits[kMaxInputLines][kPositions];
    static unsigned char covered[kMaxInputLines];

    std::cout << "Pokrycie:)\n";
    int care_count = 0;
    for (int r = 0; r < minterms; ++r) {
        if (tabela[r].dc)
            continue;
        for (int k = 0; k < kPositions; ++k)
            care_bits[care_count][k] = tabela[r].bits[k];
        covered[care_count] = 0;
        ++care_count;
    }

    for (int s = 0; s < licznik; ++s)
        for (int r = 0; r < care_count; ++r)
            if (tabela[s].is_essential == 1 && tabela[s].in_cover == 0 && tabela[s].dc == 0 &&
                !covered[r] && covers(tabela[s], care_bits[r])) {
                covered[r] = 1;
                take(s, care_bits, covered, care_count);
            }

    for (int level = sklejen; level >= 0; --level)
        for (int s = 0; s < licznik; ++s)
            for (int r = 0; r < care_count; ++r)
                if (!covered[r] && tabela[s].is_prime == 1 && tabela[s].in_cover == 0 &&
                    tabela[s].dc == 0 && tabela[s].merges == level &&
                    covers(tabela[s], care_bits[r])) {
                    covered[r] = 1;
                    take(s, care_bits, covered, care_count);
                }
}

stage_table reference_stages()
{
    return stage_table{&reference_sklejanie, &reference_essential, &reference_pokrycie};
}
