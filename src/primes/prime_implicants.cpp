#include "prime_implicants.h"

#include <array>
#include <cassert>
#include <utility>

#include "leaf_primes.h"
#include "prime_lists.h"

namespace {

// Policy: Shannon expansion on the top position x of the sub-function at hand, whose truth table
// is a run of words: the cofactors f0 and f1 are its two halves, read in place, and only f0 ∧ f1
// is built, in a buffer per number of variables (a sub-function of k variables writes only the
// buffer of k - 1, so none of the tables in use is overwritten). The constants stop at once; when
// f0 ⊆ f1, f0 ∧ f1 is f0 and its primes serve both (f1 ⊆ f0 the same way), which is what keeps
// unate functions such as a' + b'c to a few visits. Sub-functions of leaf_variables variables
// and fewer are solved from a table of all their cubes in words. The lists of primes of the
// sub-functions in progress lie one after another in one vector, and each join replaces the last
// three by their parent's: memory follows the primes, and a visit allocates nothing once the vector
// has grown.
class shannon_expansion {
public:
    shannon_expansion(int variables, int leaf_variables, prime_stats& stats)
        : leaf_variables_(leaf_variables), stats_(stats)
    {
        for (int k = leaf_variables; k < variables; ++k)
            conjunctions_[k].resize(truth_table_words(k));
    }

    // Appends the primes of the sub-function of `variables` variables whose truth table starts
    // at `table` to primes_, in increasing key order.
    void append_primes(const std::uint64_t* table, int variables)
    {
        ++stats_.sub_functions;
        if (variables <= leaf_variables_) {
            ++stats_.leaves;
            leaf_.append_primes(table, variables, primes_);
            return;
        }
        const int split = variables - 1;
        const std::size_t half = truth_table_words(split);
        const std::uint64_t* low = table;
        const std::uint64_t* high = table + half;
        std::uint64_t* both = conjunctions_[split].data();
        std::uint64_t any = 0;                 // some minterm in f
        std::uint64_t all = ~std::uint64_t{0}; // every minterm in f
        std::uint64_t low_only = 0;            // some minterm of f0 outside f1
        std::uint64_t high_only = 0;           // some minterm of f1 outside f0
        for (std::size_t i = 0; i < half; ++i) {
            both[i] = low[i] & high[i];
            any |= low[i] | high[i];
            all &= both[i];
            low_only |= low[i] & ~high[i];
            high_only |= high[i] & ~low[i];
        }
        if (any == 0)
            return;
        if (all == ~std::uint64_t{0}) {
            primes_.push_back(cube{static_cast<std::uint16_t>((1u << variables) - 1), 0});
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
        append_primes(low_only == 0 ? low : high_only == 0 ? high : both, split);
        join_cofactor_primes(split, primes_, lists, merge_buffer_);
    }

    std::vector<cube> take_primes() { return std::move(primes_); }

private:
    int leaf_variables_;
    prime_stats& stats_;
    std::array<std::vector<std::uint64_t>, kPositions> conjunctions_; // [k]: f0 ∧ f1 of k variables
    std::vector<cube> primes_; // the lists of the sub-functions in progress, one after another
    std::vector<cube> merge_buffer_;
    leaf_tables leaf_;
};

} // namespace

std::vector<cube> prime_implicants(int variables, std::span<const std::uint64_t> on_or_dc,
                                   prime_stats* stats, const prime_params& params)
{
    assert(0 <= variables && variables <= kPositions);
    assert(on_or_dc.size() == truth_table_words(variables));
    assert(kWordVariables <= params.leaf_variables && params.leaf_variables <= kMaxLeafVariables);
    prime_stats counts;
    shannon_expansion expansion(variables, params.leaf_variables, counts);
    expansion.append_primes(on_or_dc.data(), variables);
    std::vector<cube> primes = expansion.take_primes();
    if (stats != nullptr)
        *stats = counts;
    return primes;
}
