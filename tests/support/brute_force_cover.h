// Brute-force references for the cover tests: every prime implicant of a small function by
// enumerating its cubes, and the minimum cover by memoised search. Header-only and on the cover's
// public interface alone, so that the cover's suites and the end-to-end suite share it. (The
// fewest rows of a covering table, which needs the cover's internal table, is cover_tables.h's.)
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "minimal_cover.h"

namespace brute_force {

// A function as one state per minterm.
enum class state : char { off, care, dont_care };

struct function {
    int variables = 0;
    std::vector<state> minterms; // 2^variables entries
    std::vector<std::uint16_t> care() const
    {
        std::vector<std::uint16_t> out;
        for (std::size_t m = 0; m < minterms.size(); ++m)
            if (minterms[m] == state::care)
                out.push_back(static_cast<std::uint16_t>(m));
        return out;
    }
};

// All prime implicants by enumerating every cube: a cube is an implicant when both halves along one
// of its dashes are; it is prime when no single further dash keeps it an implicant.
inline std::vector<cube> primes_of(const function& f)
{
    const int n = f.variables;
    const unsigned full = (1u << n) - 1;
    std::vector<char> imp(std::size_t{1} << (2 * n), 0);
    auto at = [&](unsigned dash, unsigned val) -> char& {
        return imp[(std::size_t{dash} << n) | val];
    };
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
            if (val == 0)
                break;
        }
    }
    std::vector<cube> primes;
    for (unsigned dash : dashes) {
        const unsigned free = full & ~dash;
        for (unsigned val = free;; val = (val - 1) & free) {
            bool prime = at(dash, val);
            for (unsigned b = 1; prime && b <= full; b <<= 1)
                if ((free & b) && at(dash | b, val & ~b))
                    prime = false;
            if (prime)
                primes.push_back(
                    {static_cast<std::uint16_t>(dash), static_cast<std::uint16_t>(val)});
            if (val == 0)
                break;
        }
    }
    return primes;
}

inline bool covers(cube p, unsigned m) { return (m & ~unsigned{p.dash}) == p.val; }

// Minimum (terms, literals) over all subsets of primes, by memoised search over the set of covered
// care minterms (at most 31): some prime must cover the lowest minterm not yet covered.
inline std::pair<int, int> brute_force_minimum(const std::vector<cube>& primes,
                                               const std::vector<std::uint16_t>& care,
                                               int variables)
{
    const int k = static_cast<int>(care.size());
    const unsigned all = (1u << k) - 1;
    std::vector<unsigned> mask(primes.size(), 0);
    for (std::size_t i = 0; i < primes.size(); ++i)
        for (int j = 0; j < k; ++j)
            if (covers(primes[i], care[j]))
                mask[i] |= 1u << j;
    std::unordered_map<unsigned, std::pair<int, int>> memo;
    auto solve = [&](auto&& self, unsigned done) -> std::pair<int, int> {
        if (done == all)
            return {0, 0};
        if (auto it = memo.find(done); it != memo.end())
            return it->second;
        const unsigned low = ~done & (done + 1);
        std::pair<int, int> best{1 << 20, 0};
        for (std::size_t i = 0; i < primes.size(); ++i) {
            if (!(mask[i] & low))
                continue;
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

inline function random_function(int variables, double care_share, double dont_care_share,
                                std::mt19937& rng)
{
    function f{variables, std::vector<state>(std::size_t{1} << variables, state::off)};
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (auto& s : f.minterms) {
        const double x = u(rng);
        s = x < care_share                     ? state::care
            : x < care_share + dont_care_share ? state::dont_care
                                               : state::off;
    }
    return f;
}

} // namespace brute_force
