#include "minimal_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// A function as one state per minterm.
enum class state : char { off, care, dont_care };

struct function {
    int variables = 0;
    std::vector<state> minterms;  // 2^variables entries
    std::vector<std::uint16_t> care() const {
        std::vector<std::uint16_t> out;
        for (std::size_t m = 0; m < minterms.size(); ++m)
            if (minterms[m] == state::care) out.push_back(static_cast<std::uint16_t>(m));
        return out;
    }
};

// All prime implicants by enumerating every cube: a cube is an implicant when both halves along one of
// its dashes are; it is prime when no single further dash keeps it an implicant.
std::vector<implicant> primes_of(const function& f) {
    const int n = f.variables;
    const unsigned full = (1u << n) - 1;
    std::vector<char> imp(std::size_t{1} << (2 * n), 0);
    auto at = [&](unsigned dash, unsigned val) -> char& { return imp[(std::size_t{dash} << n) | val]; };
    std::vector<unsigned> dashes(std::size_t{1} << n);
    std::iota(dashes.begin(), dashes.end(), 0u);
    std::stable_sort(dashes.begin(), dashes.end(),
                     [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (unsigned dash : dashes) {
        const unsigned free = full & ~dash;
        for (unsigned val = free;; val = (val - 1) & free) {
            if (dash == 0) {
                at(0, val) = f.minterms[val] != state::off;
            } else {
                const unsigned b = dash & (~dash + 1);
                at(dash, val) = at(dash ^ b, val) && at(dash ^ b, val | b);
            }
            if (val == 0) break;
        }
    }
    std::vector<implicant> primes;
    for (unsigned dash : dashes) {
        const unsigned free = full & ~dash;
        for (unsigned val = free;; val = (val - 1) & free) {
            bool prime = at(dash, val);
            for (unsigned b = 1; prime && b <= full; b <<= 1)
                if ((free & b) && at(dash | b, val & ~b)) prime = false;
            if (prime) primes.push_back({static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)});
            if (val == 0) break;
        }
    }
    return primes;
}

bool covers(implicant p, unsigned m) { return (m & ~unsigned{p.dash}) == p.val; }

int literals(const std::vector<implicant>& primes, const std::vector<int>& chosen, int variables) {
    int lits = 0;
    for (int i : chosen) lits += variables - std::popcount(unsigned{primes[i].dash});
    return lits;
}

// Valid indices, strictly increasing, every care minterm covered.
::testing::AssertionResult is_cover(const std::vector<implicant>& primes, const std::vector<std::uint16_t>& care,
                                    const std::vector<int>& chosen) {
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        if (chosen[k] < 0 || chosen[k] >= static_cast<int>(primes.size()))
            return ::testing::AssertionFailure() << "index out of range: " << chosen[k];
        if (k > 0 && chosen[k] <= chosen[k - 1]) return ::testing::AssertionFailure() << "indices not increasing";
    }
    for (auto m : care) {
        bool hit = false;
        for (int i : chosen) hit = hit || covers(primes[i], m);
        if (!hit) return ::testing::AssertionFailure() << "minterm " << m << " not covered";
    }
    return ::testing::AssertionSuccess();
}

// Minimum (terms, literals) over all subsets of primes, by memoised search over the set of covered care
// minterms (at most 31): some prime must cover the lowest minterm not yet covered.
std::pair<int, int> brute_force_minimum(const std::vector<implicant>& primes, const std::vector<std::uint16_t>& care,
                                        int variables) {
    const int k = static_cast<int>(care.size());
    const unsigned all = (1u << k) - 1;
    std::vector<unsigned> mask(primes.size(), 0);
    for (std::size_t i = 0; i < primes.size(); ++i)
        for (int j = 0; j < k; ++j)
            if (covers(primes[i], care[j])) mask[i] |= 1u << j;
    std::unordered_map<unsigned, std::pair<int, int>> memo;
    auto solve = [&](auto&& self, unsigned done) -> std::pair<int, int> {
        if (done == all) return {0, 0};
        if (auto it = memo.find(done); it != memo.end()) return it->second;
        const unsigned low = ~done & (done + 1);
        std::pair<int, int> best{1 << 20, 0};
        for (std::size_t i = 0; i < primes.size(); ++i) {
            if (!(mask[i] & low)) continue;
            auto sub = self(self, done | mask[i]);
            sub.first += 1;
            sub.second += variables - std::popcount(unsigned{primes[i].dash});
            best = std::min(best, sub);
        }
        memo.emplace(done, best);
        return best;
    };
    return solve(solve, 0);
}

// Most newly covered minterms first, ties to the lower index: the baseline the cover must not exceed.
int greedy_terms(const std::vector<implicant>& primes, const std::vector<std::uint16_t>& care) {
    std::vector<std::vector<std::size_t>> cov(primes.size());
    for (std::size_t i = 0; i < primes.size(); ++i)
        for (std::size_t j = 0; j < care.size(); ++j)
            if (covers(primes[i], care[j])) cov[i].push_back(j);
    std::vector<char> need(care.size(), 1);
    std::size_t left = care.size();
    int terms = 0;
    while (left > 0) {
        std::size_t best = 0, best_gain = 0;
        for (std::size_t i = 0; i < primes.size(); ++i) {
            std::size_t gain = 0;
            for (auto j : cov[i]) gain += need[j];
            if (gain > best_gain) { best_gain = gain; best = i; }
        }
        for (auto j : cov[best])
            if (need[j]) { need[j] = 0; --left; }
        ++terms;
    }
    return terms;
}

function random_function(int variables, double care_share, double dont_care_share, std::mt19937& rng) {
    function f{variables, std::vector<state>(std::size_t{1} << variables, state::off)};
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (auto& s : f.minterms) {
        const double x = u(rng);
        s = x < care_share ? state::care : x < care_share + dont_care_share ? state::dont_care : state::off;
    }
    return f;
}

// Runs the cover on `f` (primes in the given order) and compares it with the brute-force minimum.
void expect_minimum(const function& f, const std::vector<implicant>& primes, minimal_cover_stats* st = nullptr) {
    const auto care = f.care();
    const auto res = minimal_cover(primes, care, f.variables, minimal_cover_default_budget, st);
    ASSERT_TRUE(is_cover(primes, care, res.chosen));
    const auto [terms, lits] = brute_force_minimum(primes, care, f.variables);
    EXPECT_TRUE(res.proven_minimal);
    EXPECT_TRUE(res.terms_proven_minimal);
    EXPECT_EQ(static_cast<int>(res.chosen.size()), terms);
    EXPECT_EQ(literals(primes, res.chosen, f.variables), lits);
}

std::string describe(const function& f) {
    std::string s = std::to_string(f.variables) + " variables, minterms ";
    for (auto st : f.minterms) s += st == state::off ? '0' : st == state::care ? '1' : '-';
    return s;
}

TEST(MinimalCoverExact, EveryFunctionOfUpToThreeVariables) {
    for (int n = 0; n <= 3; ++n) {
        const int size = 1 << n;
        int count = 1;
        for (int i = 0; i < size; ++i) count *= 3;
        for (int code = 0; code < count; ++code) {
            function f{n, std::vector<state>(size)};
            for (int m = 0, c = code; m < size; ++m, c /= 3) f.minterms[m] = static_cast<state>(c % 3);
            SCOPED_TRACE(describe(f));
            expect_minimum(f, primes_of(f));
            if (HasFailure()) return;
        }
    }
}

TEST(MinimalCoverExact, RandomFourVariableFunctionsInShuffledTableOrder) {
    std::mt19937 rng(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        const double care_share = 0.2 + 0.6 * (trial % 7) / 6.0;
        const auto f = random_function(4, care_share, (trial % 3) * 0.1, rng);
        auto primes = primes_of(f);
        std::shuffle(primes.begin(), primes.end(), rng);
        SCOPED_TRACE(describe(f) + ", trial " + std::to_string(trial));
        expect_minimum(f, primes);
        if (HasFailure()) return;
    }
}

// Six variables with many don't-cares give cyclic cores big enough for the branching search (care
// minterms kept to at most 30 so the brute force stays quick).
TEST(MinimalCoverExact, RandomSixVariableFunctionsWithCyclicCores) {
    std::mt19937 rng(77);
    int with_core = 0;
    for (int trial = 0, done = 0; done < 600; ++trial) {
        const auto f = random_function(6, 0.4, 0.4, rng);
        if (f.care().size() > 30) continue;
        ++done;
        auto primes = primes_of(f);
        std::shuffle(primes.begin(), primes.end(), rng);
        SCOPED_TRACE(describe(f) + ", trial " + std::to_string(trial));
        minimal_cover_stats st;
        expect_minimum(f, primes, &st);
        if (HasFailure()) return;
        with_core += st.core_columns >= 10 ? 1 : 0;
    }
    EXPECT_GE(with_core, 80);   // the sample must actually exercise the search
}

// Larger functions: no oracle, but the cover must be valid, no worse than greedy, and a smaller budget
// may only cost optimality, never validity; a proof with a tiny budget must agree with a full run.
TEST(MinimalCoverLarge, ValidAndNoWorseThanGreedyAtAnyBudget) {
    struct case_t {
        int variables;
        double care, dont_care;
        unsigned seed;
    };
    const case_t cases[] = {
        {8, 0.3, 0.05, 1}, {8, 0.5, 0.05, 2}, {9, 0.5, 0.1, 3},   {10, 0.3, 0.05, 4},
        {10, 0.5, 0.05, 5}, {11, 0.4, 0.05, 6}, {12, 0.3, 0.05, 7}, {12, 0.5, 0.02, 8},
    };
    int unproven_with_tiny_budget = 0;
    for (const auto& c : cases) {
        std::mt19937 rng(c.seed);
        const auto f = random_function(c.variables, c.care, c.dont_care, rng);
        const auto primes = primes_of(f);
        const auto care = f.care();
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.variables) + " variables");
        const int greedy = greedy_terms(primes, care);
        const auto full = minimal_cover(primes, care, c.variables, minimal_cover_default_budget);
        ASSERT_TRUE(is_cover(primes, care, full.chosen));
        EXPECT_LE(static_cast<int>(full.chosen.size()), greedy);
        const auto full_cost = std::pair(full.chosen.size(), literals(primes, full.chosen, c.variables));
        for (long long budget : {0LL, 1000LL, 100000LL}) {
            SCOPED_TRACE("budget " + std::to_string(budget));
            const auto small = minimal_cover(primes, care, c.variables, budget);
            ASSERT_TRUE(is_cover(primes, care, small.chosen));
            EXPECT_LE(static_cast<int>(small.chosen.size()), greedy);
            const auto small_cost = std::pair(small.chosen.size(), literals(primes, small.chosen, c.variables));
            EXPECT_LE(full_cost, small_cost);
            if (small.proven_minimal) {
                EXPECT_EQ(small_cost, full_cost);
            }
            if (small.terms_proven_minimal) {
                EXPECT_EQ(small.chosen.size(), full.chosen.size());
            }
            EXPECT_TRUE(!small.proven_minimal || small.terms_proven_minimal);
            if (budget == 0 && !small.proven_minimal) ++unproven_with_tiny_budget;
        }
    }
    // Several of these functions have a cyclic core that no zero-budget run can settle.
    EXPECT_GE(unproven_with_tiny_budget, 3);
}

TEST(MinimalCoverEdge, NoCareMinterms) {
    const std::vector<implicant> primes = {{0b11, 0}, {0b01, 0b10}};
    for (const auto& p : {std::vector<implicant>{}, primes}) {
        const auto res = minimal_cover(p, {}, 2, minimal_cover_default_budget);
        EXPECT_TRUE(res.chosen.empty());
        EXPECT_TRUE(res.proven_minimal);
    }
}

TEST(MinimalCoverEdge, ZeroVariables) {
    const auto res = minimal_cover({{0, 0}}, {0}, 0, minimal_cover_default_budget);
    EXPECT_EQ(res.chosen, std::vector<int>{0});
    EXPECT_TRUE(res.proven_minimal);
}

TEST(MinimalCoverEdge, DuplicatePrimesUseTheEarliestCopy) {
    // f = a'b' + ab (2 variables): two essential primes, each listed twice and in mixed order.
    const implicant low{0, 0b00}, high{0, 0b11};
    const std::vector<implicant> primes = {high, low, high, low};
    const auto res = minimal_cover(primes, {0b00, 0b11}, 2, minimal_cover_default_budget);
    EXPECT_EQ(res.chosen, (std::vector<int>{0, 1}));
    EXPECT_TRUE(res.proven_minimal);

    // Every prime listed again, in reverse order, after the originals: the copies change nothing.
    std::mt19937 rng(99);
    const auto f = random_function(6, 0.5, 0.05, rng);
    const auto once = primes_of(f);
    auto twice = once;
    twice.insert(twice.end(), once.rbegin(), once.rend());
    const auto care = f.care();
    const auto a = minimal_cover(once, care, 6, minimal_cover_default_budget);
    const auto b = minimal_cover(twice, care, 6, minimal_cover_default_budget);
    ASSERT_TRUE(is_cover(twice, care, b.chosen));
    EXPECT_EQ(a.chosen, b.chosen);
    EXPECT_EQ(a.proven_minimal, b.proven_minimal);
}

TEST(MinimalCoverEdge, SameInputSameResult) {
    std::mt19937 rng(7);
    const auto f = random_function(11, 0.5, 0.05, rng);
    const auto primes = primes_of(f);
    const auto care = f.care();
    const auto a = minimal_cover(primes, care, 11, 2'000'000);
    const auto b = minimal_cover(primes, care, 11, 2'000'000);
    EXPECT_EQ(a.chosen, b.chosen);
    EXPECT_EQ(a.proven_minimal, b.proven_minimal);
}

}  // namespace
