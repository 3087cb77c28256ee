#include "multi_output_primes.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <utility>

#include "multi_output_leaf.h"
#include "output_masks.h"
#include "prime_lists.h"

namespace {

// Policy: Shannon expansion on the top position x, as prime_implicants() does it, over one output
// mask per minterm: the cofactors M0 and M1 are the two halves of the masks, read in place, and
// only their AND M01 is built, in a buffer per number of variables. A sub-function of one mask
// throughout stops at once (no prime when the mask is empty, else the one cube with every position
// eliminated); when M0 ⊆ M1 mask by mask, M01 is M0 and its primes serve both (M1 ⊆ M0 the same
// way). Sub-functions of leaf_variables variables and fewer are solved from the tags of all their
// cubes. The lists in progress lie one after another in one vector, each join replacing the last
// three by their parent's.
class multi_output_expansion {
public:
    multi_output_expansion(int variables, int leaf_variables, prime_stats& stats)
        : leaf_variables_(leaf_variables), stats_(stats)
    {
        for (int k = leaf_variables; k < variables; ++k)
            conjunctions_[k].resize(std::size_t{1} << k);
    }

    // Appends the primes of the sub-function of `variables` variables whose output masks start
    // at `masks` to primes_, in increasing key order.
    void append_primes(const std::uint64_t* masks, int variables)
    {
        ++stats_.sub_functions;
        if (variables <= leaf_variables_) {
            ++stats_.leaves;
            leaf_.append_primes(masks, variables, primes_);
            return;
        }
        const int split = variables - 1;
        const std::size_t half = std::size_t{1} << split;
        const std::uint64_t* low = masks;
        const std::uint64_t* high = masks + half;
        std::uint64_t* both = conjunctions_[split].data();
        const std::uint64_t first = low[0];
        std::uint64_t differ = 0;    // outputs in which some minterm's mask differs from the first
        std::uint64_t low_only = 0;  // outputs in which some minterm is in M0 but not in M1
        std::uint64_t high_only = 0; // the other way round
        std::uint64_t shared = 0;    // outputs in which some minterm is in M01
        for (std::size_t i = 0; i < half; ++i) {
            both[i] = low[i] & high[i];
            shared |= both[i];
            differ |= (low[i] ^ first) | (high[i] ^ first);
            low_only |= low[i] & ~high[i];
            high_only |= high[i] & ~low[i];
        }
        if (differ == 0) {
            if (first != 0)
                primes_.push_back(
                    multi_term{cube{static_cast<std::uint16_t>((1u << variables) - 1), 0}, first});
            return;
        }
        cofactor_lists lists{};
        lists.low = primes_.size();
        if (low_only != 0)
            append_primes(low, split);
        lists.high = primes_.size();
        if (high_only != 0)
            append_primes(high, split);
        lists.shared = primes_.size();
        if (shared != 0)
            append_primes(low_only == 0 ? low : high_only == 0 ? high : both, split);
        join_cofactor_primes(split, primes_, lists, merge_buffer_);
    }

    std::vector<multi_term> take_primes() { return std::move(primes_); }

private:
    int leaf_variables_;
    prime_stats& stats_;
    std::array<std::vector<std::uint64_t>, kPositions> conjunctions_; // [k]: M01 of k variables
    std::vector<multi_term> primes_; // the lists of the sub-functions in progress
    std::vector<multi_term> merge_buffer_;
    multi_output_leaf leaf_;
};

} // namespace

// Policy: one output goes to prime_implicants(), whose tables of one bit per cube are faster than
// tags of a word per cube; several are turned into one mask per minterm and expanded.
std::vector<multi_term> multi_output_primes(int variables, int outputs,
                                            std::span<const std::uint64_t> on_or_dc,
                                            prime_stats* stats, const prime_params& params)
{
    assert(0 <= variables && variables <= kPositions);
    assert(1 <= outputs && outputs <= kMaxOutputs);
    assert(on_or_dc.size() == truth_table_words(variables) * static_cast<std::size_t>(outputs));
    std::vector<multi_term> primes;
    if (outputs == 1) {
        const std::vector<cube> cubes = prime_implicants(variables, on_or_dc, stats, params);
        primes.reserve(cubes.size());
        for (const cube c : cubes)
            primes.push_back(multi_term{c, 1});
        return primes;
    }
    assert(0 <= params.multi_output_leaf_variables &&
           params.multi_output_leaf_variables <= kMaxMultiLeafVariables);
    const std::vector<std::uint64_t> masks = output_masks(variables, outputs, on_or_dc);
    prime_stats counts;
    multi_output_expansion expansion(variables, params.multi_output_leaf_variables, counts);
    expansion.append_primes(masks.data(), variables);
    primes = expansion.take_primes();
    if (stats != nullptr)
        *stats = counts;
    return primes;
}
