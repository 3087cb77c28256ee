// The priority queue of the Lagrangian greedy (cover_lagrangian.cpp).
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cover_detail {

// The greedy's keys, least first. The first keys, one per row, are sorted once; only the keys
// pushed again go to a heap, and each pop takes the lesser of the sorted run's next key and the
// heap's top. That is the order of one heap of every key, for less: most rows are never pushed
// again (docs/cover_tuning.md), and a pop from the sorted run walks no heap.
class greedy_queue {
public:
    // `keys`: in row order, so ascending in their low 32 bits, the row.
    explicit greedy_queue(std::vector<std::uint64_t> keys) : sorted_(sort_by_score(std::move(keys)))
    {
    }
    std::uint64_t pop()
    {
        if (!pushed_.empty() && (next_ == sorted_.size() || pushed_.front() < sorted_[next_])) {
            std::pop_heap(pushed_.begin(), pushed_.end(), later_);
            const std::uint64_t top = pushed_.back();
            pushed_.pop_back();
            return top;
        }
        assert(next_ < sorted_.size());
        return sorted_[next_++];
    }
    void push(std::uint64_t key)
    {
        pushed_.push_back(key);
        std::push_heap(pushed_.begin(), pushed_.end(), later_);
    }

private:
    // A stable radix sort on the high 32 bits, a byte at a time: with the low bits already
    // ascending, that sorts the whole keys.
    static std::vector<std::uint64_t> sort_by_score(std::vector<std::uint64_t> keys)
    {
        std::vector<std::uint64_t> other(keys.size());
        for (int shift = 32; shift < 64; shift += 8) {
            std::size_t start[257] = {};
            for (std::uint64_t key : keys)
                ++start[((key >> shift) & 0xFF) + 1];
            for (int b = 0; b < 256; ++b)
                start[b + 1] += start[b];
            for (std::uint64_t key : keys)
                other[start[(key >> shift) & 0xFF]++] = key;
            keys.swap(other);
        }
        assert(std::is_sorted(keys.begin(), keys.end()));
        return keys;
    }

    std::vector<std::uint64_t> sorted_;
    std::size_t next_ = 0;
    std::vector<std::uint64_t> pushed_; // a min-heap of the keys pushed again
    std::greater<std::uint64_t> later_;
};

} // namespace cover_detail
