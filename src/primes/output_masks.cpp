#include "output_masks.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>

#include "multi_term.h"
#include "prime_implicants.h"

namespace {

using bit_matrix = std::array<std::uint64_t, 64>; // bit c of row r: entry (r, c)

// Transposes `a` in place by swapping blocks: at width w, the entries in rows with bit w clear and
// columns with bit w set trade places with their mirror images, w rows at once in a few word
// operations; w = 32, 16, ..., 1 leaves every entry (r, c) at (c, r).
void transpose(bit_matrix& a)
{
    std::uint64_t low_columns = 0x00000000ffffffff; // the columns with bit w clear
    for (int w = 32; w != 0; w >>= 1, low_columns ^= low_columns << w)
        for (int base = 0; base < 64; base += 2 * w)
            for (int r = base; r < base + w; ++r) {
                const std::uint64_t swap = ((a[r] >> w) ^ a[r + w]) & low_columns;
                a[r] ^= swap << w;
                a[r + w] ^= swap;
            }
}

} // namespace

// Policy: word w of every table is a row of a 64 × 64 bit matrix (missing outputs give zero
// rows); its transpose has the masks of minterms 64w to 64w + 63 as its rows. Of a single word
// only the first 2^variables rows are minterms.
std::vector<std::uint64_t> output_masks(int variables, int outputs,
                                        std::span<const std::uint64_t> tables)
{
    assert(1 <= outputs && outputs <= kMaxOutputs);
    const std::size_t words = truth_table_words(variables);
    assert(tables.size() == words * static_cast<std::size_t>(outputs));
    const std::size_t minterms = std::size_t{1} << variables;
    std::vector<std::uint64_t> masks(minterms);
    for (std::size_t w = 0; w < words; ++w) {
        bit_matrix rows{};
        for (int o = 0; o < outputs; ++o)
            rows[o] = tables[o * words + w];
        transpose(rows);
        std::copy_n(rows.begin(), std::min<std::size_t>(64, minterms), masks.begin() + 64 * w);
    }
    return masks;
}
