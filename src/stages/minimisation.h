// The minimisation stages: merging terms into implicants, their statistics, the essential prime
// implicants and the cover.
#pragma once

#include <cstdint>

// Each stage says what it needs of the table and asserts it on entry.

// Appends to `tabela` every prime implicant that merging builds, in increasing merge count and
// in the order the classic table holds them, and prints that table's progress lines; clears
// `is_prime` of the input rows that merged. The implicants that merge further are counted, not
// kept: no later stage reads them. Needs the input rows alone (ust_poczatkowe) and `variables`
// (zmienne).
void sklejanie();
// The rows the classic table holds after the last sklejanie: the input rows and every implicant
// it built, prime or not. -1 when that merge did not finish (the classic table was full).
std::int32_t classic_table_rows();
// Sets `sklejen` to the largest merge count and prints it. Needs the merged table (sklejanie) and
// `sklejen` still 0.
void sklejenia();
// Sets `proste` to the number of prime implicants and prints it. Needs the `is_prime` flags of
// sklejanie and `proste` still 0.
void prime();
// Marks the prime implicants that alone cover some care minterm and prints their number. Needs
// `proste` from prime().
void essential();
// Chooses the rows of the output: essential implicants first, then by decreasing merge count.
void pokrycie();
// The same choice without the heading: sets `in_cover` on the greedy cover's rows and clears it on
// every other row, whatever an earlier call left. Needs `sklejen` from sklejenia(), `proste` from
// prime() and the flags of essential().
void choose_table_order_cover();
