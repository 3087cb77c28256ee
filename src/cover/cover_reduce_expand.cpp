// Reduce, expand and irredundant rounds over a covering table (Espresso's main loop, with table
// rows for its cubes).
//
// A round first reduces: it takes the cover's rows in turn and shrinks each to the columns that no
// other row covers as they stand, the rows reduced before it included; a row left with none
// leaves. It then expands: it takes the reduced rows, fewest columns first, and replaces each by
// a row of the table that covers all its columns and, of those, covers whole the most other
// reduced rows (which leave the cover), then holds the most of their columns (so that the next
// reduction shrinks them further), then has the most columns, then the fewest literals. Rows that
// the others then cover are dropped. Then pairs of rows are traded for one (Espresso's last gasp):
// a row of the table that covers what two rows alone cover, and what only those two cover,
// replaces both. The reduction's order alternates between most columns first and an order at
// random, from a generator seeded by the table's size, so the result depends only on the table.
//
// Where the Lagrangian heuristic's bound lies far below its cover (random functions of many
// outputs), these moves, which each change a few rows along the cover's own overlaps, find covers
// with a few per cent fewer rows that the heuristic's fixings do not reach.
#include "cover_internal.h"
#include "cover_random.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <vector>

namespace cover_detail {

namespace {

// The first position of [from, end) (ascending) not below `value`, found by steps that double
// from `from`: the lists intersected are of any relative size, and the next match is most often
// near.
std::vector<int>::const_iterator gallop_to(std::vector<int>::const_iterator from,
                                           std::vector<int>::const_iterator end, int value)
{
    std::ptrdiff_t step = 1;
    while (step < end - from && from[step - 1] < value)
        step *= 2;
    return std::lower_bound(from + step / 2, from + std::min(step, end - from), value);
}

class reduce_expand {
public:
    reduce_expand(const table& t, work_meter& meter)
        : t_(t), meter_(meter), covering_(t.cols(), 0), mark_(t.cols(), 0), holders_(t.cols()),
          random_(0x7E5E2A11ULL ^ (static_cast<std::uint64_t>(t.rows()) << 20) ^
                  static_cast<std::uint64_t>(t.cols()))
    {
    }

    // One round from `cover`, which it replaces by the round's cover.
    void round(std::vector<int>& cover, bool at_random)
    {
        start(cover);
        reduce(at_random);
        expand();
        cover = live_rows();
        drop_redundant(cover);
    }

    // Trades pairs of the cover's rows for one: a row of the table that covers what two rows alone
    // cover, and what only those two cover, replaces both (Espresso's last gasp, with each trade
    // checked exactly, so that each takes a row off). Rows that the others cover leave too.
    void trade_pairs(std::vector<int>& cover)
    {
        rows_ = cover;
        gone_.assign(rows_.size(), 0);
        hits_.assign(rows_.size(), 0);
        shared_hits_.assign(rows_.size(), 0);
        shared_.assign(rows_.size(), 0);
        std::fill(covering_.begin(), covering_.end(), 0);
        for (std::vector<int>& list : holders_)
            list.clear();
        long long steps = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            join(i, steps);
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!gone_[i])
                trade(i, steps);
        cover = live_rows();
        meter_.spend(steps);
    }

private:
    // The rows of the members left, ascending and each once; they cover every column.
    std::vector<int> live_rows() const
    {
        assert(std::none_of(covering_.begin(), covering_.end(), [](int n) { return n == 0; }));
        std::vector<int> rows;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!gone_[i])
                rows.push_back(rows_[i]);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        return rows;
    }

    void join(std::size_t i, long long& steps)
    {
        for (const int c : t_.rc[rows_[i]]) {
            ++covering_[c];
            holders_[c].push_back(static_cast<int>(i));
        }
        steps += static_cast<long long>(t_.rc[rows_[i]].size());
    }
    void leave(std::size_t i, long long& steps)
    {
        gone_[i] = 1;
        for (const int c : t_.rc[rows_[i]])
            --covering_[c];
        steps += static_cast<long long>(t_.rc[rows_[i]].size());
    }
    // The member other than `except` that holds column c, or -1.
    int other_holder(int c, std::size_t except, long long& steps) const
    {
        steps += static_cast<long long>(holders_[c].size());
        for (const int d : holders_[c])
            if (static_cast<std::size_t>(d) != except && !gone_[d])
                return d;
        return -1;
    }
    // How many columns member j alone covers.
    int alone_in(std::size_t j, long long& steps) const
    {
        const std::vector<int>& columns = t_.rc[rows_[j]];
        steps += static_cast<long long>(columns.size());
        return static_cast<int>(std::count_if(columns.begin(), columns.end(),
                                              [&](int c) { return covering_[c] == 1; }));
    }

    void trade(std::size_t i, long long& steps)
    {
        const std::vector<int>& columns = t_.rc[rows_[i]];
        alone_.clear();
        for (const int c : columns)
            if (covering_[c] == 1)
                alone_.push_back(c);
        steps += static_cast<long long>(columns.size());
        if (alone_.empty()) {
            leave(i, steps);
            return;
        }
        // The columns only i and one other member cover, counted per other member.
        ++stamp_;
        partners_.clear();
        for (const int c : columns) {
            mark_[c] = stamp_;
            if (covering_[c] != 2)
                continue;
            const int j = other_holder(c, i, steps);
            if (shared_[j]++ == 0)
                partners_.push_back(j);
        }
        int chosen = -1, partner = -1;
        for (const int p : rows_holding(alone_, steps)) {
            if (p == rows_[i])
                continue;
            met_.clear();
            for (const int c : t_.rc[p]) {
                if (covering_[c] == 1 && mark_[c] != stamp_) {
                    const int j = other_holder(c, i, steps);
                    if (hits_[j]++ == 0 && shared_hits_[j] == 0)
                        met_.push_back(j);
                } else if (covering_[c] == 2 && mark_[c] == stamp_) {
                    const int j = other_holder(c, i, steps);
                    if (shared_hits_[j]++ == 0 && hits_[j] == 0)
                        met_.push_back(j);
                }
            }
            steps += static_cast<long long>(t_.rc[p].size());
            for (const int j : met_) {
                if (partner < 0 && shared_hits_[j] == shared_[j] && hits_[j] > 0 &&
                    hits_[j] == alone_in(static_cast<std::size_t>(j), steps)) {
                    chosen = p;
                    partner = j;
                }
                hits_[j] = 0;
                shared_hits_[j] = 0;
            }
            if (partner >= 0)
                break;
        }
        for (const int j : partners_)
            shared_[j] = 0;
        if (partner < 0)
            return;
        leave(i, steps);
        leave(static_cast<std::size_t>(partner), steps);
        rows_.push_back(chosen);
        gone_.push_back(0);
        hits_.push_back(0);
        shared_hits_.push_back(0);
        shared_.push_back(0);
        join(rows_.size() - 1, steps);
    }

    // Drops rows whose columns the others cover, those of fewest columns first (then of most
    // literals): a small row is the likeliest to be covered.
    void drop_redundant(std::vector<int>& cover)
    {
        std::fill(covering_.begin(), covering_.end(), 0);
        for (const int r : cover)
            for (const int c : t_.rc[r])
                ++covering_[c];
        std::vector<int> order = cover;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (t_.rc[a].size() != t_.rc[b].size())
                return t_.rc[a].size() < t_.rc[b].size();
            return t_.lits[a] > t_.lits[b];
        });
        long long steps = 0;
        std::vector<int> dropped;
        for (const int r : order) {
            steps += 2 * static_cast<long long>(t_.rc[r].size());
            if (std::all_of(t_.rc[r].begin(), t_.rc[r].end(),
                            [&](int c) { return covering_[c] >= 2; })) {
                for (const int c : t_.rc[r])
                    --covering_[c];
                dropped.push_back(r);
            }
        }
        std::sort(dropped.begin(), dropped.end());
        std::erase_if(cover,
                      [&](int r) { return std::binary_search(dropped.begin(), dropped.end(), r); });
        meter_.spend(steps);
    }

    void start(const std::vector<int>& cover)
    {
        rows_ = cover;
        kept_.assign(cover.size(), {});
        gone_.assign(cover.size(), 0);
        std::fill(covering_.begin(), covering_.end(), 0);
        for (std::size_t i = 0; i < cover.size(); ++i) {
            kept_[i] = t_.rc[rows_[i]];
            for (const int c : kept_[i])
                ++covering_[c];
            meter_.spend(static_cast<long long>(kept_[i].size()));
        }
    }

    // The members in an order at random, or by most columns first (ties at random).
    std::vector<std::size_t> shuffled_members()
    {
        std::vector<std::size_t> order(rows_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        for (std::size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[random_.below(i)]);
        return order;
    }

    void reduce(bool at_random)
    {
        std::vector<std::size_t> order = shuffled_members();
        if (!at_random)
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return kept_[a].size() > kept_[b].size();
            });
        for (const std::size_t i : order) {
            std::vector<int> alone;
            for (const int c : kept_[i]) {
                if (covering_[c] == 1)
                    alone.push_back(c);
                else
                    --covering_[c];
            }
            meter_.spend(static_cast<long long>(kept_[i].size()));
            kept_[i] = std::move(alone);
            gone_[i] = kept_[i].empty() ? 1 : 0;
        }
    }

    void expand()
    {
        for (std::vector<int>& list : holders_)
            list.clear();
        for (std::size_t i = 0; i < rows_.size(); ++i)
            for (const int c : kept_[i])
                holders_[c].push_back(static_cast<int>(i));
        std::vector<std::size_t> order = shuffled_members();
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return kept_[a].size() < kept_[b].size();
        });
        hits_.assign(rows_.size(), 0);
        for (const std::size_t i : order)
            if (!gone_[i])
                expand_member(i);
    }

    // How a candidate row meets the other reduced members: how many it covers whole, how many of
    // their columns it holds. Leaves the members it meets in `met_`.
    struct meeting {
        int whole = 0;
        long long held = 0;
        long long steps = 0; // list entries visited
    };
    meeting meet(int row, std::size_t member)
    {
        met_.clear();
        meeting m;
        for (const int c : t_.rc[row]) {
            m.steps += 1 + static_cast<long long>(holders_[c].size());
            for (const int d : holders_[c])
                if (static_cast<std::size_t>(d) != member && !gone_[d] && hits_[d]++ == 0)
                    met_.push_back(d);
        }
        m.steps += static_cast<long long>(met_.size());
        for (const int d : met_) {
            m.whole += hits_[d] == static_cast<int>(kept_[d].size()) ? 1 : 0;
            m.held += hits_[d];
        }
        return m;
    }
    void clear_hits()
    {
        for (const int d : met_)
            hits_[d] = 0;
    }

    // The rows that hold every column of `kept`: the rows of its rarest column, intersected with
    // those of each other column in turn, rarer first. The column lists are read in order, where a
    // test of each candidate's own columns would read one row's list after another, each a cache
    // miss on a large table.
    const std::vector<int>& rows_holding(const std::vector<int>& kept, long long& steps)
    {
        by_rarity_ = kept;
        std::sort(by_rarity_.begin(), by_rarity_.end(),
                  [&](int a, int b) { return t_.cr[a].size() < t_.cr[b].size(); });
        holding_ = t_.cr[by_rarity_.front()];
        steps += static_cast<long long>(holding_.size());
        // The member's own row holds them all, so one row left is that row.
        for (std::size_t k = 1; k < by_rarity_.size() && holding_.size() > 1; ++k) {
            const std::vector<int>& rows = t_.cr[by_rarity_[k]];
            std::size_t kept_rows = 0;
            auto from = rows.begin();
            for (const int r : holding_) {
                from = gallop_to(from, rows.end(), r);
                if (from == rows.end())
                    break;
                if (*from == r)
                    holding_[kept_rows++] = r;
            }
            steps += static_cast<long long>(holding_.size());
            holding_.resize(kept_rows);
        }
        return holding_;
    }

    void expand_member(std::size_t i)
    {
        const std::vector<int>& kept = kept_[i];
        ++stamp_;
        for (const int c : kept)
            mark_[c] = stamp_;
        int best = -1;
        meeting best_meeting;
        long long steps = static_cast<long long>(kept.size());
        for (const int r : rows_holding(kept, steps)) {
            const meeting m = meet(r, i);
            clear_hits();
            steps += m.steps;
            if (best < 0 || better(m, r, best_meeting, best)) {
                best = r;
                best_meeting = m;
            }
        }
        assert(best >= 0); // the member's own row covers its columns
        steps += meet(best, i).steps;
        for (const int d : met_)
            if (hits_[d] == static_cast<int>(kept_[d].size())) {
                gone_[d] = 1;
                for (const int c : kept_[d])
                    --covering_[c];
            }
        clear_hits();
        for (const int c : kept)
            --covering_[c];
        rows_[i] = best;
        kept_[i] = t_.rc[best];
        for (const int c : kept_[i]) {
            ++covering_[c];
            if (mark_[c] != stamp_)
                holders_[c].push_back(static_cast<int>(i));
        }
        meter_.spend(steps + 2 * static_cast<long long>(kept_[i].size()));
    }

    bool better(const meeting& m, int r, const meeting& best_m, int best) const
    {
        if (m.whole != best_m.whole)
            return m.whole > best_m.whole;
        if (m.held != best_m.held)
            return m.held > best_m.held;
        if (t_.rc[r].size() != t_.rc[best].size())
            return t_.rc[r].size() > t_.rc[best].size();
        return t_.lits[r] < t_.lits[best];
    }

    const table& t_;
    work_meter& meter_;
    std::vector<int> rows_;              // per member: its row
    std::vector<std::vector<int>> kept_; // per member: the columns it covers as it stands
    std::vector<char> gone_;             // per member: left the cover
    std::vector<int> covering_;          // per column: members whose kept columns hold it
    std::vector<int> mark_;              // per column: stamped with the member being expanded
    int stamp_ = 0;
    std::vector<std::vector<int>> holders_; // per column: members that hold it after the reduction
    std::vector<int> hits_;                 // per member: columns of the candidate it holds
    std::vector<int> met_;                  // members the last candidate met
    std::vector<int> shared_;               // per member: columns only it and the traded one cover
    std::vector<int> shared_hits_;          // ...of those, the candidate's
    std::vector<int> partners_;             // members that share such columns
    std::vector<int> alone_;                // columns the traded member alone covers
    std::vector<int> by_rarity_;            // the kept columns, rarest first
    std::vector<int> holding_;              // rows that hold all of them
    splitmix random_;
};

} // namespace

std::vector<int> fewer_rows_by_reduce_expand(const table& t, const std::vector<int>& start,
                                             const reduce_expand_params& params,
                                             long long work_limit, work_meter& meter)
{
    const long long stop_at = meter.used + work_limit;
    reduce_expand rounds(t, meter);
    std::vector<int> best = start;
    cover_cost best_cost = cost_of(t, best);
    std::vector<int> cover = start;
    int stalled = 0;
    for (int k = 0; stalled < params.stall_rounds && meter.used < stop_at; ++k) {
        rounds.round(cover, k % 2 == 1);
        rounds.trade_pairs(cover);
        const cover_cost cost = cost_of(t, cover);
        if (cost < best_cost) {
            stalled = cost.terms < best_cost.terms ? 0 : stalled + 1;
            best = cover;
            best_cost = cost;
        } else {
            ++stalled;
        }
    }
    return best;
}

} // namespace cover_detail
