// Quick covers and their improvement.
//
// The greedy cover gives every part of the table a valid cover before anything that the budget may
// cut short, so that an answer exists at any budget. Redundancy removal then drops the rows the
// greedy choice made unnecessary (most literals first, since they cost the most), and the literal
// improvement swaps rows for cheaper ones without changing the number of terms: each of these only
// ever lowers a cover's size, and every tie goes to the lower row so that the result depends only
// on the table.
#include "cover_internal.h"

#include <algorithm>
#include <cassert>
#include <queue>
#include <tuple>
#include <vector>

namespace cover_detail {

long long literal_sum(const table& t, const std::vector<int>& cover)
{
    long long literals = 0;
    for (int r : cover)
        literals += t.lits[r];
    return literals;
}

cover_cost cost_of(const table& t, const std::vector<int>& cover)
{
    return {static_cast<long long>(cover.size()), literal_sum(t, cover)};
}

// A lazy priority queue: a row's entry is refreshed when it comes to the top with a stale gain.
// The work charged is the column lists walked when a column becomes covered.
std::vector<int> most_columns_first_cover(const table& t, work_meter& meter)
{
    std::vector<int> gain(t.rows());
    std::vector<char> covered(t.cols(), 0);
    std::priority_queue<std::tuple<int, int, int>> queue; // (gain, -literals, -row)
    for (int r = 0; r < t.rows(); ++r) {
        gain[r] = static_cast<int>(t.rc[r].size());
        if (gain[r] > 0)
            queue.emplace(gain[r], -t.lits[r], -r);
    }
    int uncovered = t.cols();
    std::vector<int> cover;
    long long steps = 0;
    while (uncovered > 0) {
        assert(!queue.empty());
        const auto [queued_gain, negative_literals, negative_row] = queue.top();
        queue.pop();
        const int r = -negative_row;
        if (queued_gain != gain[r]) {
            if (gain[r] > 0)
                queue.emplace(gain[r], negative_literals, negative_row);
            continue;
        }
        cover.push_back(r);
        for (int c : t.rc[r]) {
            if (covered[c])
                continue;
            covered[c] = 1;
            --uncovered;
            for (int k : t.cr[c])
                --gain[k];
            steps += static_cast<long long>(t.cr[c].size());
        }
    }
    meter.spend(steps);
    std::sort(cover.begin(), cover.end());
    return cover;
}

// Rows are tried most literals first, ties to the higher row; a row goes when every one of its
// columns is covered at least twice. Charges nothing: it walks each chosen row's columns twice.
void remove_redundant(const table& t, std::vector<int>& cover)
{
    std::vector<int> times_covered(t.cols(), 0);
    for (int r : cover)
        for (int c : t.rc[r])
            ++times_covered[c];
    std::vector<int> order = cover;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return t.lits[a] != t.lits[b] ? t.lits[a] > t.lits[b] : a > b; });
    std::vector<char> dropped(t.rows(), 0);
    for (int r : order) {
        const bool redundant = std::all_of(t.rc[r].begin(), t.rc[r].end(),
                                           [&](int c) { return times_covered[c] >= 2; });
        if (!redundant)
            continue;
        dropped[r] = 1;
        for (int c : t.rc[r])
            --times_covered[c];
    }
    std::erase_if(cover, [&](int r) { return dropped[r] != 0; });
}

namespace {

// The state of the literal improvement: which rows are chosen and how often each column is covered,
// plus a per-row tally, stamped by round so that it needs no clearing.
class literal_improvement {
public:
    literal_improvement(const table& t, const std::vector<int>& cover)
        : t_(t), times_covered_(t.cols(), 0), chosen_(t.rows(), 0), stamp_(t.rows(), -1),
          hits_(t.rows(), 0)
    {
        for (int r : cover) {
            chosen_[r] = 1;
            for (int c : t.rc[r])
                ++times_covered_[c];
        }
    }

    // One pass over the chosen rows, most literals first (ties to the lower row); true when a row
    // was swapped.
    bool pass(const std::vector<int>& cover, work_meter& meter)
    {
        std::vector<int> order = cover;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return t_.lits[a] != t_.lits[b] ? t_.lits[a] > t_.lits[b] : a < b;
        });
        bool changed = false;
        for (int s : order) {
            if (!chosen_[s] || t_.lits[s] == 0)
                continue;
            const int replacement = cheaper_replacement(s, meter);
            if (replacement < 0)
                continue;
            swap_rows(s, replacement);
            changed = true;
        }
        return changed;
    }

    std::vector<int> cover() const
    {
        std::vector<int> rows;
        for (int r = 0; r < t_.rows(); ++r)
            if (chosen_[r])
                rows.push_back(r);
        return rows;
    }

private:
    // The unchosen row with the fewest literals (then the lowest) that covers every column only `s`
    // covers and has fewer literals than `s`, or -1. A redundant `s` (no such column) is left to
    // remove_redundant.
    int cheaper_replacement(int s, work_meter& meter)
    {
        sole_.clear();
        for (int c : t_.rc[s])
            if (times_covered_[c] == 1)
                sole_.push_back(c);
        ++round_;
        long long steps = 0;
        for (int c : sole_) {
            for (int k : t_.cr[c]) {
                if (stamp_[k] != round_) {
                    stamp_[k] = round_;
                    hits_[k] = 0;
                }
                ++hits_[k];
            }
            steps += static_cast<long long>(t_.cr[c].size());
        }
        meter.spend(steps + 1);
        if (sole_.empty())
            return -1;
        int best = -1;
        for (int k : t_.cr[sole_[0]]) {
            if (chosen_[k] || hits_[k] != static_cast<int>(sole_.size()) ||
                t_.lits[k] >= t_.lits[s])
                continue;
            if (best < 0 || t_.lits[k] < t_.lits[best] || (t_.lits[k] == t_.lits[best] && k < best))
                best = k;
        }
        return best;
    }

    void swap_rows(int out, int in)
    {
        chosen_[out] = 0;
        for (int c : t_.rc[out])
            --times_covered_[c];
        chosen_[in] = 1;
        for (int c : t_.rc[in])
            ++times_covered_[c];
    }

    const table& t_;
    std::vector<int> times_covered_;
    std::vector<char> chosen_;
    std::vector<int> stamp_, hits_;
    std::vector<int> sole_; // columns the row under test alone covers
    int round_ = 0;
};

} // namespace

// Passes repeat until one swaps nothing or the budget is spent. Each swap strictly lowers the
// literals at the same number of terms, so the passes end.
void improve_literals(const table& t, std::vector<int>& cover, work_meter& meter)
{
    literal_improvement improvement(t, cover);
    for (bool changed = true; changed && !meter.exhausted();) {
        changed = improvement.pass(cover, meter);
        cover = improvement.cover();
    }
}

} // namespace cover_detail
