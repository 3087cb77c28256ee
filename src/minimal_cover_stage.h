// The minimal cover as a stage over the term table, in place of the greedy one.
#pragma once

// Chooses, from the prime rows, a cover of the care minterms with the fewest terms (then the
// fewest literals) that the search can find and sets `in_cover` on those rows. Prints the cover
// heading like the greedy stage. Returns true when the cover is proven minimal.
bool pokrycie_minimalne();
