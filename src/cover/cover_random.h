// Internal to the minimal cover: the random choices of its searches, from a small deterministic
// generator (splitmix64), so that a result depends only on the table on every platform.
#pragma once

#include <cstdint>

namespace cover_detail {

class splitmix {
public:
    explicit splitmix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number in 0 .. n - 1, for n > 0.
    template <class Int>
    Int below(Int n)
    {
        return static_cast<Int>(next() % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_;
};

} // namespace cover_detail
