#include "prime_implicants.h"

#include <array>
#include <cassert>
#include <utility>

#include "prime_lists.h"
#include "word_primes.h"

namespace {

constexpr int kWordVariables = 6; // a sub-function of 6 variables fills one word

// Policy: Shannon expansion on the top position x of the sub-function at hand, whose truth table
// is a run of words: the cofactors f0 and f1 are its two halves, read in place, and only f0 ∧ f1
// is built, in a buffer per number of variables (a sub-function of k variables writes only the
// buffer of k - 1, so none of the tables in use is overwritten). The constants stop at once; when
// f0 ⊆ f1, f0 ∧ f1 is f0 and its primes serve both (f1 ⊆ f0 the same way), which is what keeps
// unate functions such as a' + b'c to a few visits. Sub-functions of 6 variables and fewer are
// solved inside their word.
class shannon_expansion {
public:
    shannon_expansion(int variables, prime_stats& stats) : stats_(stats)
    {
        for (int k = kWordVariables; k < variables; ++k)
            conjunctions_[k].resize(truth_table_words(k));
    }

    std::vector<cube> primes(const std::uint64_t* table, int variables)
    {
        ++stats_.sub_functions;
        std::vector<cube> out;
        if (variables <= kWordVariables) {
            ++stats_.word_leaves;
            append_word_primes(table[0], variables, out);
            return out;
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
            return out;
        if (all == ~std::uint64_t{0}) {
            out.push_back(cube{static_cast<std::uint16_t>((1u << variables) - 1), 0});
            return out;
        }
        const std::uint64_t* shared_table = low_only == 0 ? low : high_only == 0 ? high : both;
        const std::vector<cube> shared = primes(shared_table, split);
        std::vector<cube> low_primes;
        std::vector<cube> high_primes;
        if (low_only != 0)
            low_primes = primes(low, split);
        if (high_only != 0)
            high_primes = primes(high, split);
        return join_cofactor_primes(split, shared, std::move(low_primes), std::move(high_primes));
    }

private:
    prime_stats& stats_;
    std::array<std::vector<std::uint64_t>, kPositions> conjunctions_; // [k]: f0 ∧ f1 of k variables
};

} // namespace

std::vector<cube> prime_implicants(int variables, std::span<const std::uint64_t> on_or_dc,
                                   prime_stats* stats)
{
    assert(0 <= variables && variables <= kPositions);
    assert(on_or_dc.size() == truth_table_words(variables));
    prime_stats counts;
    std::vector<cube> primes =
        shannon_expansion(variables, counts).primes(on_or_dc.data(), variables);
    if (stats != nullptr)
        *stats = counts;
    return primes;
}
