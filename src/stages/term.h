// The term record, the term table every stage reads and writes, and the run's counters.
//
// The program keeps the Polish names it started with for its table, counters and stages:
//   tabela              the term table: input rows, then merged rows
//   licznik             "counter": the number of filled rows of `tabela`
//   proste              "prime": the number of prime implicants
//   sklejen             "of mergings": the largest merge count of a row
//   wczytywanie         "reading": input.txt into the character grid
//   ust_poczatkowe      "initial settings": the grid's lines into input rows
//   zmienne             "variables": the number of variables
//   sklejanie           "merging": appends every implicant merging builds
//   sklejenia           "mergings": the merge statistics (sets `sklejen`)
//   pokrycie            "cover": the default (greedy) cover
//   pokrycie_minimalne  "minimal cover": the cover of --cover=minimal
//   do_pliku            "to file": writes output.txt
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include "cube.h"
#include "run_error.h"

constexpr int kTableRows = 100000;    // rows of the classic table: input rows plus merged rows
constexpr int kMaxInputLines = 20000; // input lines the classic table takes

// One position of a term: its value, 0, 1 or 2.
using position_value = std::uint8_t;

// Position values in `term::bits`.
constexpr position_value kZero = 0;       // the variable occurs complemented
constexpr position_value kOne = 1;        // the variable occurs plain
constexpr position_value kEliminated = 2; // the term does not depend on the variable

// One row of the term table: a minterm read from the input, or an implicant built by merging.
// The fields are ordered so that the row takes 28 bytes without padding: the table is the largest
// memory a run touches, and every page touched costs more than the work done on it.
class term {
public:
    std::uint8_t dc;
    std::uint8_t is_prime;
    std::uint8_t is_essential;
    std::uint8_t in_cover;
    std::uint16_t ones;              // positions holding 1 or 2
    std::uint16_t merges;            // positions holding 2
    std::int32_t value;              // the minterm number; 0 in merged rows
    position_value bits[kPositions]; // position k describes variable k; 0 is the least significant

    // Writes the binary digits of `value` into the positions, least significant first.
    void binary_conversion();
    // Sets `ones` to the sum of the positions (called on input rows, whose positions are 0 or 1).
    void count_ones();
};
static_assert(sizeof(term) == 28, "a row holds its fields without padding");

// The lowest bit of each of the 8 bytes of `bytes` (the byte at the lowest address first, as the
// bits of one byte, least significant first). Multiplying gathers them into the top byte without
// carries: byte k's bit lands at bit 56 + k and no two products share a bit.
constexpr std::uint32_t gather_low_bits(std::uint64_t bytes)
{
    return static_cast<std::uint32_t>(((bytes & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
}

// A row's positions as a cube. Branch-free, 8 positions at a time; inline because the stages call
// it for every row they look at.
inline cube masks_of(const term& t)
{
    static_assert(kPositions == 16 && sizeof(position_value) == 1);
    std::uint64_t low = 0;  // positions 0..7, one per byte
    std::uint64_t high = 0; // positions 8..15
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&low, t.bits, 8);
        std::memcpy(&high, t.bits + 8, 8);
    } else {
        for (int k = 0; k < 8; ++k) {
            low |= std::uint64_t{t.bits[k]} << (8 * k);
            high |= std::uint64_t{t.bits[k + 8]} << (8 * k);
        }
    }
    // A position is 0, 1 or 2: bit 1 of its byte says eliminated, bit 0 its value otherwise.
    const std::uint32_t dash = gather_low_bits(low >> 1) | gather_low_bits(high >> 1) << 8;
    const std::uint32_t val = gather_low_bits(low) | gather_low_bits(high) << 8;
    return cube{static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)};
}

// The prime row of `implicant`, as merging leaves it: its positions, its counts of 1s and 2s, not
// a don't-care.
term prime_row(cube implicant);

// The term table. Its first kTableRows rows are static storage, of which a run touches only the
// part it fills; a run that needs more rows gets them with reserve_table_rows.
extern term* tabela;
// Makes room for `rows` rows in all, keeping the filled ones: from the static rows to the heap
// when they do not suffice. Pointers into the table are not kept.
void reserve_table_rows(std::int64_t rows);
extern std::int32_t minterms; // input rows: 0 .. minterms - 1
extern std::int32_t licznik;  // filled rows: 0 .. licznik - 1
extern std::int32_t variables;
extern std::int32_t proste; // prime implicants
// A function read without input rows (a PLA past the classic table's limits: `minterms` is then
// 0) counts here the minterm lines and the don't-care lines that the report gives for it.
extern std::int32_t listed_without_rows;
extern std::int32_t dont_cares_without_rows;
extern std::int32_t sklejen; // largest merge count

// True when row `t` covers input row `r`: every position below `variables` is eliminated in `t`
// or equal in both.
bool covers(const term& t, const position_value (&positions)[kPositions]);
inline bool covers(const term& t, const term& r) { return covers(t, r.bits); }

// The classic merge needing more rows than kTableRows. The pipeline then undoes it and generates
// the prime implicants without the table of every implicant (prime_rows.h).
class term_table_full : public run_error {
public:
    term_table_full()
        : run_error("the term table is full (" + std::to_string(kTableRows) + " rows)")
    {
    }
};

// Returns the table and counters to their start-of-run state (all zero, the table in its static
// rows), so that one process can run the stages more than once (tests, fuzzing).
void reset_term_table();
