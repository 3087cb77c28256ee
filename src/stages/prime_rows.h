// The merge stage for functions that the classic table cannot hold: their prime implicants,
// generated without the table of every implicant, as the rows the classic merge would leave prime.
#pragma once

// Undoes a classic merge that filled the table: drops the merged rows and gives the input rows
// back their prime flags, as before the merge.
void undo_merge();

// In place of sklejanie: appends to the input rows every prime implicant of two or more minterms,
// in increasing merge count and, within one, in the order the classic merge would append them
// (classic_order.h), and clears `is_prime` of the input rows that have a neighbour. The rows the
// classic merge would add and leave non-prime are left out, so the stages after it see the same
// prime rows, counts and order. Prints the merge heading, without progress lines: there is no
// table being filled to report on.
void append_prime_rows();
